#include "script/ScriptContext.h"

#include <charconv>
#include <system_error>

#include "model/Table.h"
#include "script/ItemStringPool.h"

namespace lootforge {

void ScriptContext::appendInt(long long value) {
    char buffer[24];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out_->append(buffer, result.ptr);
}

void ScriptContext::appendFixed2(double value) {
    // std::to_chars ignores the locale, which a GUI may have set from the
    // user's environment; the script needs a decimal point. 330 characters
    // hold any double in fixed notation.
    char buffer[330];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 2);
    if (result.ec == std::errc()) out_->append(buffer, result.ptr);
}

int ScriptContext::itemPoolIndex(std::string_view prefix) const {
    return itemPool_ ? itemPool_->find(prefix) : -1;
}

void ScriptContext::enter(const Table& table) { ++beingWritten_[&table]; }

void ScriptContext::leave(const Table& table) {
    auto it = beingWritten_.find(&table);
    if (it != beingWritten_.end() && --it->second <= 0) beingWritten_.erase(it);
}

bool ScriptContext::isBeingWritten(const Table& table) const {
    return beingWritten_.count(&table) != 0;
}

ScriptContext::Frame ScriptContext::generateFrame(const TableDocument& doc, const Table& table) {
    Frame frame;
    frame.table = &table;
    enter(table);  // stays marked until the frame has been written out
    std::string* savedOut = out_;
    out_ = &frame.text;
    holes_ = &frame.holes;
    table.writeScript(doc, *this);
    holes_ = nullptr;
    out_ = savedOut;
    return frame;
}

void ScriptContext::writeBodyInPlace(const TableDocument& doc, const Table& table) {
    if (holes_ != nullptr) {
        // Inside a body that the loop below is writing: mark the place.
        holes_->push_back({out_->size(), &table});
        return;
    }
    std::string& target = *out_;
    std::vector<Frame> stack;
    stack.push_back(generateFrame(doc, table));
    while (!stack.empty()) {
        Frame& top = stack.back();
        if (top.nextHole < top.holes.size()) {
            const Hole hole = top.holes[top.nextHole++];
            target.append(top.text, top.emitted, hole.position - top.emitted);
            top.emitted = hole.position;
            Frame inner = generateFrame(doc, *hole.table);
            stack.push_back(std::move(inner));  // `top` is not used past this point
        } else {
            target.append(top.text, top.emitted, std::string::npos);
            leave(*top.table);
            stack.pop_back();
        }
    }
}

}  // namespace lootforge
