#pragma once
// ScriptContext: where the export writes a script. It holds the text being
// built, the debug flag, and the bookkeeping that writes the body of a table
// in place inside the body of the table that references it.
//
// In-place bodies nest as deep as the chain of tables referenced once each.
// They are expanded by a loop over an explicit stack rather than by native
// recursion, so a long chain costs heap, not call stack: while a body is
// written inside the loop, a nested in-place reference only marks its
// position, and the loop writes the marked bodies there afterwards.
//
// A table whose body is already being written (its own function, or an
// enclosing in-place body) is never expanded in place again inside itself:
// such a reference only occurs in a circle of references from a hand-edited
// document, and expanding it would never end. See TableRefEntry::writeScript.

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace lootforge {

class ItemStringPool;
class Table;
class TableDocument;

class ScriptContext {
public:
    // `debug`: tables write a debug line at the start of every body.
    // `itemPool`: the export's pooled item name prefixes; without it every
    // item is written with its whole name.
    explicit ScriptContext(bool debug = false, const ItemStringPool* itemPool = nullptr)
        : debug_(debug), itemPool_(itemPool) {}
    ScriptContext(const ScriptContext&) = delete;
    ScriptContext& operator=(const ScriptContext&) = delete;

    bool debug() const { return debug_; }
    // The pool index of an item name prefix; -1 when it is not pooled.
    int itemPoolIndex(std::string_view prefix) const;

    // The text written so far.
    const std::string& text() const { return text_; }
    std::string takeText() { return std::move(text_); }
    void reserve(std::size_t bytes) { text_.reserve(bytes); }

    void append(std::string_view text) { out_->append(text); }
    void appendInt(long long value);
    // A float with two decimals, as printf's "%.2f" in the C locale.
    void appendFixed2(double value);

    // Appends each part in turn: texts, or integers in decimal.
    template <typename... Parts>
    void put(const Parts&... parts) {
        (putPart(parts), ...);
    }

    // Marks a table as being written for as long as the scope lasts.
    class BodyScope {
    public:
        BodyScope(ScriptContext& ctx, const Table& table) : ctx_(ctx), table_(table) {
            ctx_.enter(table_);
        }
        ~BodyScope() { ctx_.leave(table_); }
        BodyScope(const BodyScope&) = delete;
        BodyScope& operator=(const BodyScope&) = delete;

    private:
        ScriptContext& ctx_;
        const Table& table_;
    };

    // Whether the table's body is being written at this point: as the body of
    // its own function or as an enclosing in-place body.
    bool isBeingWritten(const Table& table) const;

    // Writes the table's body (Table::writeScript) at the current position.
    void writeBodyInPlace(const TableDocument& doc, const Table& table);

private:
    struct Hole {
        std::size_t position;  // in the enclosing body's text
        const Table* table;
    };
    struct Frame {
        const Table* table = nullptr;
        std::string text;
        std::vector<Hole> holes;
        std::size_t emitted = 0;   // text written out so far
        std::size_t nextHole = 0;
    };

    void putPart(std::string_view text) { append(text); }
    void putPart(int value) { appendInt(value); }
    void putPart(long long value) { appendInt(value); }

    void enter(const Table& table);
    void leave(const Table& table);
    Frame generateFrame(const TableDocument& doc, const Table& table);

    bool debug_;
    const ItemStringPool* itemPool_;
    std::string text_;
    std::string* out_ = &text_;
    // Set while the expansion loop writes a body: in-place references there
    // are recorded here instead of being written at once.
    std::vector<Hole>* holes_ = nullptr;
    std::unordered_map<const Table*, int> beingWritten_;
};

}  // namespace lootforge
