#include "script/ExportRefusals.h"

#include <algorithm>

#include "model/ExportOrder.h"
#include "model/Table.h"
#include "model/TableDocument.h"
#include "script/ItemStringPool.h"
#include "script/ScriptExporter.h"
#include "script/ScriptNameCheck.h"
#include "script/ScriptNumberCheck.h"

namespace lootforge {

std::vector<std::string> findExportRefusals(const TableDocument& doc) {
    std::vector<const Table*> list = collectExportList(doc);
    orderForExport(doc, list);
    // The name check reads the pooled item names, as in the export.
    ItemStringPool pool;
    for (const Table* t : list) t->registerStrings(pool);

    std::vector<std::string> names, numbers;
    auto addNew = [](std::vector<std::string>& to, std::vector<std::string> lines) {
        for (std::string& line : lines)
            if (std::find(to.begin(), to.end(), line) == to.end()) to.push_back(std::move(line));
    };
    // The respawn style writes every table type; the replacement style
    // refuses spawn entries that it cannot write. With debug output every
    // written table's name goes into the script, not only those of tables
    // with a function of their own.
    for (const ExportStyle style : {ExportStyle::Replacement, ExportStyle::Respawn}) {
        addNew(names, checkScriptNames(list, style, true));
        addNew(numbers, checkScriptNumbers(list, style));
    }
    names.insert(names.end(), std::make_move_iterator(numbers.begin()), std::make_move_iterator(numbers.end()));
    return names;
}

}  // namespace lootforge
