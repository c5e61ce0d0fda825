// SPDX-License-Identifier: PolyForm-Noncommercial-1.0.0
// The streaming JSON object writer, and JSON's numbers and strings.
#include "cli/report/json_object.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <charconv>
#include <cmath>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

#include "text/number_text.h"
#include "text/utf8_text.h"

namespace tavilo::cli::report {

namespace {

// A character a JSON string holds as itself: printable ASCII (not DEL, a
// control) but the quote and the backslash.
constexpr bool IsPlainJsonByte(unsigned char byte) {
    // Bytes 0x80 and above fail the range test, so any non-ASCII text takes the escaping path,
    // where it is first checked as UTF-8.
    return byte != '"' && byte != '\\' && byte >= 0x20 && byte < 0x7F;
}

// The same, looked up: one load a character on the hot path.
constexpr std::array<bool, 256> kPlainJsonBytes = [] {
    // Evaluated at compile time, so each of the 256 entries holds exactly what IsPlainJsonByte
    // says for that byte, and the two cannot disagree.
    std::array<bool, 256> plain{};
    for (std::size_t byte = 0; byte < plain.size(); ++byte) {
        plain[byte] = IsPlainJsonByte(static_cast<unsigned char>(byte));
    }
    return plain;
}();

bool IsPlainJsonCharacter(char c) {
    // The cast to unsigned char keeps a char holding a byte of 0x80 or more from becoming a
    // negative index into the table.
    return kPlainJsonBytes[static_cast<unsigned char>(c)];
}

bool IsIndex(std::string_view key) {
    // An empty key is not an index, so a path such as "a//b" gets an object member with an empty
    // name rather than opening an array.
    return !key.empty() &&
           std::all_of(key.begin(), key.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

// Example: "analysis/harmonic_db/0" gives three keys, and only the last is all digits, so index is
// false, false, true; members[0] is ,"analysis": with memberSizes[0] of 12, followed by 32 zero
// bytes.
JsonPath JsonPath::Split(std::string_view path) {
    JsonPath split;
    while (true) {
        const std::size_t slash = path.find('/');
        // Precondition: at most kMaxDepth keys; the check runs only in a build with assertions
        // enabled.
        assert(split.size < kMaxDepth);
        split.keys[split.size] = path.substr(0, slash);
        split.index[split.size] = IsIndex(split.keys[split.size]);
        std::string& member = split.members[split.size];
        member += ",\"";
        member += split.keys[split.size];
        member += "\":";
        split.memberSizes[split.size] = member.size();
        // The zero bytes let AppendPadded read whole 32-byte blocks past the member's end, while
        // only memberSizes[i] bytes count toward the output.
        member.append(kMemberPadding, '\0');
        ++split.size;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return split;
}

void ShareEqualKeys(std::span<JsonPath* const> paths) {
    // Each key is rebound to the first equal text met across all the paths, so later equal keys
    // point at that one text and SameKey matches them by pointer alone.
    std::vector<std::string_view> distinct;
    for (JsonPath* path : paths) {
        for (std::size_t i = 0; i < path->size; ++i) {
            std::string_view& key = path->keys[i];
            const auto found = std::find(distinct.begin(), distinct.end(), key);
            if (found == distinct.end()) {
                distinct.push_back(key);
            } else {
                key = *found;
            }
        }
    }
}

void JsonObject::Open() {
    // The buffer's memory is kept; only its length and the open levels are reset, so the next row
    // reuses both.
    size_ = 0;
    open_.clear();
    Append('{');
    open_.push_back(Level{});
}

void JsonObject::Grow(std::size_t size) {
    // Doubling keeps appends amortised, size_ + size covers a single request larger than that, and
    // 1024 sets the first buffer: from empty, Room(1) allocates 1024 bytes.
    const std::size_t capacity = std::max<std::size_t>({2 * capacity_, size_ + size, 1024});
    auto buffer = std::make_unique<char[]>(capacity);
    if (size_ > 0) std::memcpy(buffer.get(), buffer_.get(), size_);
    buffer_ = std::move(buffer);
    capacity_ = capacity;
}

void JsonObject::PlaceNested(const JsonPath& path) {
    // Every key but the last names a container; the last names the value's own slot.
    const std::size_t containers = path.size - 1;
    // The open levels below the root that the path shares.
    std::size_t shared = 0;
    // open_[0] is the root object, so open level shared + 1 is the one compared with the path's
    // key at shared.
    while (shared < containers && shared + 1 < open_.size() &&
           SameKey(open_[shared + 1].key, path.keys[shared])) {
        ++shared;
    }
    // Levels deeper than the shared prefix are closed innermost first, each with the bracket its
    // own kind needs.
    while (open_.size() > shared + 1) {
        Append(open_.back().array ? ']' : '}');
        open_.pop_back();
    }
    // A value after another in its object or array follows a comma; in an
    // object, its key goes before it.
    const auto separate = [this, &path](std::size_t key) {
        Level& parent = open_.back();
        if (!parent.array) return PlaceMember(parent, path, key);
        if (!parent.empty) Append(',');
        parent.empty = false;
    };
    // Example: with "losses" open and the path "l_section/l2_stress/rms_v", nothing is shared, so
    // '}' closes losses, then ,"l_section":{ and "l2_stress":{ open, and "rms_v": follows with no
    // comma because its object is still empty.
    for (std::size_t i = shared; i < containers; ++i) {
        separate(i);
        // A container is an array when the key after it is all digits; those digits are never
        // written, so elements land in the order they are given.
        const bool array = path.index[i + 1];
        Append(array ? '[' : '{');
        open_.push_back(Level{path.keys[i], array, true});
    }
    // Places the value itself: its key inside an object, or just a comma before any array element
    // after the first.
    separate(containers);
}

void JsonObject::Number(const JsonPath& path, double value) {
    Place(path);
    // Room reserves the widest possible number, and size_ then grows by only what was actually
    // written.
    size_ += WriteJsonNumber(Room(kJsonNumberRoom), value);
}

void JsonObject::Count(const JsonPath& path, std::size_t value) {
    Place(path);
    // 24 bytes hold every decimal digit of a size_t of up to 64 bits, so to_chars always has room.
    std::array<char, 24> digits{};
    Append(digits.data(),
           static_cast<std::size_t>(
               std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr -
               digits.data()));
}

void JsonObject::Boolean(const JsonPath& path, bool value) {
    Place(path);
    Append(value ? std::string_view("true") : std::string_view("false"));
}

void JsonObject::String(const JsonPath& path, std::string_view value) {
    Place(path);
    // The window's texts are plain ASCII: copied as they are checked, and
    // taken back for the escaping path only when they are not.
    char* const to = Room(value.size() + 2);
    to[0] = '"';
    bool plain = true;
    for (std::size_t i = 0; i < value.size(); ++i) {
        to[i + 1] = value[i];
        plain &= IsPlainJsonCharacter(value[i]);
    }
    if (plain) {
        to[value.size() + 1] = '"';
        size_ += value.size() + 2;
        return;
    }
    // size_ has not moved, so the bytes just copied are overwritten by the escaped text, which
    // starts at the same place.
    std::string escaped;
    AppendJsonString(escaped, value);
    Append(escaped);
}

void JsonObject::Null(const JsonPath& path) {
    Place(path);
    Append(std::string_view("null"));
}

void JsonObject::CloseInto(std::string& out) {
    while (!open_.empty()) {
        // The root is closed here too, since Open pushed it as the first level; the buffer and its
        // capacity stay for the next Open.
        Append(open_.back().array ? ']' : '}');
        open_.pop_back();
    }
    out.append(buffer_.get(), size_);
}

std::size_t WriteJsonNumber(char* at, double value) {
    // Finite values are written bare; the others go in quotes, so the output stays valid JSON.
    if (std::isfinite(value)) return text::WriteShortest(at, value);
    at[0] = '"';
    const std::size_t size = text::WriteShortest(at + 1, value);
    at[size + 1] = '"';
    return size + 2;
}

void AppendJsonNumber(std::string& out, double value) {
    std::array<char, kJsonNumberRoom> text{};
    out.append(text.data(), WriteJsonNumber(text.data(), value));
}

void AppendJsonString(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    // The window's texts are plain ASCII: copy them whole.
    if (std::all_of(text.begin(), text.end(), IsPlainJsonCharacter)) {
        out += text;
        out += '"';
        return;
    }
    std::string valid;
    // Invalid UTF-8 is replaced before escaping, so the loop below sees only well-formed
    // sequences.
    text::AppendValidUtf8(valid, text);
    const auto escape = [&out](unsigned char code) {
        out += "\\u00";
        out += kHex[code >> 4];
        out += kHex[code & 0x0F];
    };
    for (std::size_t i = 0; i < valid.size(); ++i) {
        const char c = valid[i];
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20 || byte == 0x7F) {
            escape(byte);
        } else if (byte == 0xC2 && i + 1 < valid.size() &&
                   static_cast<unsigned char>(valid[i + 1]) <= 0x9F) {
            // A C1 control (U+0080 to U+009F), which some terminals obey.
            escape(static_cast<unsigned char>(valid[++i]));
        } else {
            // Every other byte, including each byte of a multi-byte character, is copied as it is.
            out += c;
        }
    }
    out += '"';
}

}  // namespace tavilo::cli::report
