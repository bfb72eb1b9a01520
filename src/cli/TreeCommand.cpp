#include <cstdio>
#include <unordered_set>
#include <vector>

#include "cli/CommandLine.h"
#include "cli/Commands.h"
#include "cli/StderrPrompter.h"
#include "cli/TerminalText.h"
#include "model/TableDocument.h"

namespace lootforge::cli {

// tree FILE: prints what the editor's tree shows with every item expanded,
// one item per line, indented two spaces per level. A table reference shows
// its target's entries unless that table is already on the path, so circles
// of references end.
int runTree(int argc, char** argv) {
    std::string file;
    CommandLine arguments("lootforge-cli tree", "Print the table tree with every item expanded.",
                          "lootforge-cli tree FILE");
    arguments.app().add_option("FILE", file, "the document")->required();
    if (auto code = arguments.parse(argc, argv)) return *code;

    CommandDocument loaded;
    if (!loaded.load(file)) return 1;
    TableDocument& doc = loaded.doc;

    struct Frame {
        std::vector<TreeNode*> children;
        std::size_t next;
        const Table* table;  // the table whose entries these are, if any
    };
    std::unordered_set<const Table*> onPath;
    std::string line;
    auto print = [&](const TreeNode& node, std::size_t depth) {
        line.assign(depth * 2, ' ');
        line += terminalText(node.getLabel(doc));
        line += '\n';
        std::fwrite(line.data(), 1, line.size(), stdout);
    };
    for (const auto& root : doc.categoryRoots()) {
        print(*root, 0);
        std::vector<Frame> stack;
        stack.push_back({root->children(doc), 0, nullptr});
        while (!stack.empty()) {
            Frame& top = stack.back();
            if (top.next == top.children.size()) {
                if (top.table) onPath.erase(top.table);
                stack.pop_back();
                continue;
            }
            TreeNode* node = top.children[top.next++];
            print(*node, stack.size());
            const Table* table = nullptr;
            if (node->getKind() == NodeKind::Table)
                table = static_cast<const Table*>(node);
            else if (node->getKind() == NodeKind::TableRef)
                table = static_cast<const TableRefEntry*>(node)->resolveTarget(doc);
            if (!table || onPath.count(table)) continue;
            onPath.insert(table);
            stack.push_back({table->children(doc), 0, table});
        }
    }
    return 0;
}

}  // namespace lootforge::cli
