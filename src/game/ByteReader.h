#pragma once
// ByteReader: little-endian reads from a block of bytes in memory, each one
// checked against the end of the block. Every reader of the game's files goes
// through it, so that a damaged count, offset or size gives "nothing" instead
// of a read outside the data. Offsets are 64-bit so that offset + size never
// wraps, whatever the width of size_t.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace lootforge {

// A resource's bytes as handed out by the archives; the receiver owns them.
using ResourceBlock = std::vector<std::uint8_t>;

class ByteReader {
public:
    ByteReader() = default;
    explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::uint64_t size() const { return bytes_.size(); }
    std::span<const std::uint8_t> bytes() const { return bytes_; }

    // True when `count` bytes starting at `offset` lie inside the block.
    bool contains(std::uint64_t offset, std::uint64_t count) const {
        return offset <= size() && count <= size() - offset;
    }
    // True when `count` elements of `width` bytes starting at `offset` lie
    // inside the block. Checked by division, so a huge count cannot overflow.
    bool containsArray(std::uint64_t offset, std::uint64_t count, std::uint64_t width) const {
        if (offset > size()) return false;
        return width == 0 || count <= (size() - offset) / width;
    }

    std::optional<std::uint8_t> u8(std::uint64_t offset) const {
        if (!contains(offset, 1)) return std::nullopt;
        return bytes_[static_cast<std::size_t>(offset)];
    }
    std::optional<std::uint16_t> u16(std::uint64_t offset) const {
        if (!contains(offset, 2)) return std::nullopt;
        const std::uint8_t* p = bytes_.data() + static_cast<std::size_t>(offset);
        return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
    }
    std::optional<std::uint32_t> u32(std::uint64_t offset) const {
        if (!contains(offset, 4)) return std::nullopt;
        const std::uint8_t* p = bytes_.data() + static_cast<std::size_t>(offset);
        return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
               (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
    }
    std::optional<std::int32_t> i32(std::uint64_t offset) const {
        auto v = u32(offset);
        if (!v) return std::nullopt;
        return static_cast<std::int32_t>(*v);
    }

    // `count` bytes starting at `offset`.
    std::optional<std::span<const std::uint8_t>> span(std::uint64_t offset,
                                                      std::uint64_t count) const {
        if (!contains(offset, count)) return std::nullopt;
        return bytes_.subspan(static_cast<std::size_t>(offset), static_cast<std::size_t>(count));
    }
    // A reader over `count` bytes starting at `offset`.
    std::optional<ByteReader> sub(std::uint64_t offset, std::uint64_t count) const {
        auto s = span(offset, count);
        if (!s) return std::nullopt;
        return ByteReader(*s);
    }
    // As text: the same bytes seen as chars.
    std::optional<std::string_view> text(std::uint64_t offset, std::uint64_t count) const {
        auto s = span(offset, count);
        if (!s) return std::nullopt;
        return std::string_view(reinterpret_cast<const char*>(s->data()), s->size());
    }
    // The zero-terminated text starting at `offset`, without its terminator;
    // nothing when no terminator lies inside the block.
    std::optional<std::string_view> cString(std::uint64_t offset) const {
        if (offset >= size()) return std::nullopt;
        const char* begin = reinterpret_cast<const char*>(bytes_.data()) + static_cast<std::size_t>(offset);
        std::string_view rest(begin, static_cast<std::size_t>(size() - offset));
        std::size_t end = rest.find('\0');
        if (end == std::string_view::npos) return std::nullopt;
        return rest.substr(0, end);
    }
    // A fixed-width name field of `width` bytes: its text up to the first zero
    // byte, or all `width` bytes when there is none.
    std::optional<std::string_view> paddedName(std::uint64_t offset, std::uint64_t width) const {
        auto t = text(offset, width);
        if (!t) return std::nullopt;
        std::size_t end = t->find('\0');
        return end == std::string_view::npos ? *t : t->substr(0, end);
    }

private:
    std::span<const std::uint8_t> bytes_;
};

}  // namespace lootforge
