// The undo history of a large document: 1,000 varied commands on a document
// of 100,000 entries, each recorded as one step. Prints the bytes the
// history holds next to the document's own size, and the time of a
// recorded command as a ratio against the same commands run unrecorded on
// an identical document in the same run, and against one snapshot of the
// whole document (what a history of whole copies would pay per step).
// Undoing and redoing all steps is timed too, and checked to give back the
// first and the last file (--quick leaves that out). First, one step that
// touches many tables: renaming a table that 10,000 others reference,
// recorded against bare.

#include <array>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "BenchSupport.h"
#include "DocumentGenerator.h"
#include "model/ChangeRecorder.h"
#include "model/DocumentChange.h"
#include "model/TableDocument.h"

using namespace lootforge;

namespace {

constexpr int kEntries = 100000;
constexpr int kSteps = 1000;

// Bytes of the heap in use, where the C library tells it; 0 elsewhere.
std::size_t heapBytes() {
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 33))
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
#else
    return 0;
#endif
}

// Creates a missing target, keeps a table that loses its last reference.
class BenchPrompter : public Prompter {
public:
    Answer ask(const Prompt& prompt) override {
        switch (prompt.buttons) {
        case Buttons::Ok: return Answer::Ok;
        case Buttons::YesNo: return Answer::Yes;
        case Buttons::YesNoCancel: return Answer::No;
        }
        return Answer::Ok;
    }
};

// Runs the same sequence of commands on any document generated alike.
class Commands {
public:
    explicit Commands(TableDocument& doc) : doc_(doc) {}

    void run(int step) {
        const auto& tables = doc_.tables();
        Table& t = *tables[rng_() % tables.size()];
        TableEntry* e = t.entries.empty() ? nullptr : t.entries[rng_() % t.entries.size()].get();
        switch (step % 10) {
        case 0: {
            auto item = std::make_unique<ItemEntry>(&t);
            item->Name = "nw_it_new" + std::to_string(step);
            doc_.insertEntry(t, std::move(item), e ? std::optional<std::size_t>(t.indexOf(*e)) : std::nullopt);
            break;
        }
        case 1:
        case 2:
            if (!e) break;
            doc_.aboutToChange(t);
            e->DecisionKey = static_cast<int>(rng_() % 100);
            break;
        case 3:
            if (e && e->getKind() != NodeKind::TableRef) doc_.deleteEntry(*e, true);
            break;
        case 4:
            if (e) doc_.moveEntry(t, *e, step % 20 < 10 ? -1 : 1);
            break;
        case 5:
            if (t.Type != TableType::Profile) doc_.renameTable(t, "renamed" + std::to_string(step));
            break;
        case 6:
            doc_.setGlobal(t, !t.Global);
            break;
        case 7:
            doc_.aboutToChange(t);
            t.Command = static_cast<DecisionMode>(1 + rng_() % 9);
            break;
        case 8:
            for (const auto& entry : t.entries)
                if (entry->getKind() == NodeKind::TableRef) {
                    doc_.assignReference(static_cast<TableRefEntry&>(*entry), "made" + std::to_string(step));
                    break;
                }
            break;
        case 9:
            if (t.referenceCount == 0 && t.Type != TableType::Profile)
                doc_.deleteTable(t, false);
            else
                doc_.addTable(std::make_unique<Table>(TableType::Treasure, "added" + std::to_string(step)));
            break;
        }
    }

private:
    TableDocument& doc_;
    std::mt19937 rng_{2026};
};


constexpr int kReferrers = 10000;

// "Target" and kReferrers tables that each reference it once.
std::string referencedTableXml() {
    std::string xml = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<lootforge-data>\r\n";
    auto table = [&xml](const std::string& name, const std::string& entry) {
        xml += " <Table>\r\n  <Name>" + name + "</Name>\r\n  <Command>1</Command>\r\n  <TableType>0</TableType>\r\n";
        xml += entry;
        xml += " </Table>\r\n";
    };
    table("Target", "  <Item>\r\n   <Chance>1</Chance>\r\n   <Name>nw_it_gem001</Name>\r\n  </Item>\r\n");
    for (int i = 0; i < kReferrers; ++i)
        table("Referrer" + std::to_string(i),
              "  <TableRef>\r\n   <Chance>1</Chance>\r\n   <Name>Target</Name>\r\n  </TableRef>\r\n"
              "  <Item>\r\n   <Chance>2</Chance>\r\n   <Name>nw_it_torch</Name>\r\n  </Item>\r\n");
    xml += "</lootforge-data>\r\n";
    return xml;
}

// Renames the table that kReferrers tables reference, back and forth, bare
// and recorded; prints the recorded time against the bare one.
void benchRenameOfAWidelyReferencedTable() {
    const std::string xml = referencedTableXml();
    TableDocument doc;
    if (!doc.loadDocumentFrom(xml, "referenced.xml")) {
        std::printf("warning: the renamed-table document did not load\n");
        return;
    }
    int round = 0;
    auto rename = [&] {
        Table* target = doc.findTable(round % 2 ? "Renamed" : "Target", TableType::Treasure);
        if (target) doc.renameTable(*target, round % 2 ? "Target" : "Renamed");
        ++round;
    };
    constexpr int kRepeats = 6;
    const double bare = bench::bestOf(kRepeats, rename);
    std::vector<std::unique_ptr<DocumentChange>> steps;  // kept, as a history keeps them
    const double recorded = bench::bestOf(kRepeats, [&] {
        ChangeRecorder recorder(doc);
        rename();
        steps.push_back(recorder.finish());
    });
    std::printf("renaming a table that %d tables reference: bare %.2f ms, recorded %.2f ms\n", kReferrers,
                bare * 1e3, recorded * 1e3);
    bench::report("  rename recorded vs bare", recorded, bare);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    const bool quick = argc > 1 && std::string(argv[1]) == "--quick";
    BenchPrompter prompter;
    benchRenameOfAWidelyReferencedTable();

    // The same commands unrecorded: the baseline.
    TableDocument plain;
    plain.setPrompter(&prompter);
    bench::generateDocument(plain, kEntries);
    Commands plainCommands(plain);
    std::array<double, 10> plainByKind{}, recordedByKind{};
    const double plainTime = bench::timeOf([&] {
        for (int i = 0; i < kSteps; ++i) plainByKind[i % 10] += bench::timeOf([&] { plainCommands.run(i); });
    });

    // The file bytes of the first and the last state are taken before the
    // heap is measured, so that their buffers count on neither side.
    const std::string first = bench::generateDocumentXml(kEntries);
    std::string last;
    const double snapshotTime = bench::bestOf(3, [&] { last = plain.toXml(); });

    const std::size_t heapStart = heapBytes();
    TableDocument doc;
    doc.setPrompter(&prompter);
    bench::generateDocument(doc, kEntries);
    const std::size_t heapDocument = heapBytes();

    Commands commands(doc);
    std::vector<std::unique_ptr<DocumentChange>> history;
    const double recordedTime = bench::timeOf([&] {
        for (int i = 0; i < kSteps; ++i) {
            recordedByKind[i % 10] += bench::timeOf([&] {
                ChangeRecorder recorder(doc);
                commands.run(i);
                if (auto step = recorder.finish()) history.push_back(std::move(step));
            });
        }
    });
    const std::size_t heapHistory = heapBytes();
    last = doc.toXml();
    if (last != plain.toXml()) std::printf("warning: the recorded run differs from the plain one\n");

    std::size_t historyBytes = 0;
    for (const auto& step : history) historyBytes += step->memoryUse();

    std::printf("history of %zu steps on a document of %d entries (%zu tables, file %.1f MB)\n", history.size(),
                kEntries, doc.tables().size(), static_cast<double>(first.size()) / 1e6);
    std::printf("%-44s %10.1f KB  %6.3fx of the file\n", "history bytes (sum of memoryUse)",
                static_cast<double>(historyBytes) / 1024,
                static_cast<double>(historyBytes) / static_cast<double>(first.size()));
    if (heapStart && heapDocument > heapStart) {
        const double docHeap = static_cast<double>(heapDocument - heapStart);
        const double histHeap = heapHistory > heapDocument ? static_cast<double>(heapHistory - heapDocument) : 0.0;
        std::printf("%-44s %10.1f MB\n", "document heap in use", docHeap / 1e6);
        std::printf("%-44s %10.1f MB  %6.3fx of the document\n", "heap growth while recording", histHeap / 1e6,
                    histHeap / docHeap);
    }
    std::printf("%-44s %10.2f us\n", "one command unrecorded (baseline)", plainTime / kSteps * 1e6);
    bench::report("1,000 commands recorded vs unrecorded", recordedTime, plainTime);
    static const char* const kKinds[10] = {"insert entry", "edit entry", "edit entry", "delete entry", "move entry",
                                           "rename table", "set global", "change mode", "assign reference",
                                           "delete or add table"};
    for (int k = 0; k < 10; ++k)
        if (k != 2)
            bench::report(std::string("  ") + kKinds[k] + " recorded vs unrecorded", recordedByKind[k],
                          plainByKind[k]);
    std::printf("%-44s %10.2f us  %6.4fx of one whole snapshot (%.1f ms)\n", "one command recorded",
                recordedTime / kSteps * 1e6, recordedTime / kSteps / snapshotTime, snapshotTime * 1e3);
    std::fflush(stdout);
    // Recording only, for a quick look.
    if (quick) return 0;

    const double undoTime = bench::timeOf([&] {
        for (auto it = history.rbegin(); it != history.rend(); ++it) (*it)->undo(doc);
    });
    const bool undoneOk = doc.toXml() == first;
    const double redoTime = bench::timeOf([&] {
        for (const auto& step : history) step->redo(doc);
    });
    const bool redoneOk = doc.toXml() == last;
    const double steps = static_cast<double>(history.size());
    std::printf("%-44s %10.2f us  %6.4fx of one whole snapshot\n", "one undo (document recounted)",
                undoTime / steps * 1e6, undoTime / steps / snapshotTime);
    std::printf("%-44s %10.2f us  %6.4fx of one whole snapshot\n", "one redo (document recounted)",
                redoTime / steps * 1e6, redoTime / steps / snapshotTime);
    std::printf("undo all gives back the first file: %s; redo all the last: %s\n", undoneOk ? "yes" : "NO",
                redoneOk ? "yes" : "NO");
    return undoneOk && redoneOk ? 0 : 1;
}
