// SPDX-License-Identifier: PolyForm-Noncommercial-1.0.0
// A streaming writer of one JSON object whose values are given by path, in
// order: it opens and closes the nested objects and arrays the paths name and
// places every comma, so no caller counts them.
#pragma once

#include <array>
#include <cstddef>
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "text/number_text.h"

namespace tavilo::cli::report {

// A path of keys separated by '/', split once: a key made of digits is the
// next element of an array. Its keys view the text it was split from, which
// must outlive it.
struct JsonPath {
    static constexpr std::size_t kMaxDepth = 8;
    std::array<std::string_view, kMaxDepth> keys{};
    std::array<bool, kMaxDepth> index{};  // the key is an array index
    // How each key opens its member of an object after another member,
    // ",\"key\":", made once for every row; memberSizes[i] long, followed by
    // kMemberPadding zero bytes so that it is copied in whole blocks.
    static constexpr std::size_t kMemberPadding = 32;
    std::array<std::string, kMaxDepth> members{};
    std::array<std::size_t, kMaxDepth> memberSizes{};
    std::size_t size = 0;

    static JsonPath Split(std::string_view path);
};

// Makes the keys of `paths` that are equal view one and the same text, so
// that the writer finds a shared parent by comparing where they point. The
// texts must outlive the paths.
void ShareEqualKeys(std::span<JsonPath* const> paths);

// One writer serves object after object (a batch's rows): its buffer and its
// list of open levels are kept from one to the next.
class JsonObject {
  public:
    // Starts an object.
    void Open();

    // Each value goes at its path. Paths that share a parent must follow one
    // another. The path texts must outlive the object, which keeps their keys
    // to compare the next path with.
    void Number(const JsonPath& path, double value);
    void Count(const JsonPath& path, std::size_t value);
    void Boolean(const JsonPath& path, bool value);
    void String(const JsonPath& path, std::string_view value);
    void Null(const JsonPath& path);

    // Closes every open object and array, then the object itself, and
    // appends the object to `out`.
    void CloseInto(std::string& out);

  private:
    // Opens what `path` needs and writes its last key; after it the value.
    // Most values are members of the object itself, or the next member of
    // the object just opened: those are placed here, inline.
    void Place(const JsonPath& path) {
        const std::size_t depth = open_.size();
        if (path.size == 1 && depth == 1) return PlaceMember(open_.front(), path, 0);
        if (path.size == 2 && depth == 2 && !open_.back().array &&
            SameKey(open_.back().key, path.keys[0])) {
            return PlaceMember(open_.back(), path, 1);
        }
        PlaceNested(path);
    }
    // The path's key `key` as the next member of `parent`, an object.
    void PlaceMember(auto& parent, const JsonPath& path, std::size_t key) {
        const std::size_t skip = parent.empty ? 1 : 0;  // no comma before the first
        AppendPadded(path.members[key].data() + skip, path.memberSizes[key] - skip);
        parent.empty = false;
    }
    // Any other path: closes what it leaves and opens what it enters.
    void PlaceNested(const JsonPath& path);
    // Keys shared by ShareEqualKeys point to the same text; others are
    // compared.
    static bool SameKey(std::string_view a, std::string_view b) {
        return a.size() == b.size() && (a.data() == b.data() || a == b);
    }

    // The object is written into a buffer of its own and handed over whole:
    // every append to a std::string is a call into the library.
    char* Room(std::size_t size) {
        if (static_cast<std::size_t>(capacity_ - size_) < size) Grow(size);
        return buffer_.get() + size_;
    }
    void Append(const char* text, std::size_t size) {
        std::memcpy(Room(size), text, size);
        size_ += size;
    }
    void Append(std::string_view text) { Append(text.data(), text.size()); }
    // Copies `size` bytes from `text`, which may be read to `size` rounded up
    // to a whole block: a fixed-size move in place of a library call, and
    // one block for nearly every key.
    void AppendPadded(const char* text, std::size_t size) {
        constexpr std::size_t kBlock = JsonPath::kMemberPadding;
        char* const to = Room(size + kBlock);
        std::memcpy(to, text, kBlock);
        for (std::size_t done = kBlock; done < size; done += kBlock) {
            std::memcpy(to + done, text + done, kBlock);
        }
        size_ += size;
    }
    void Append(char c) {
        *Room(1) = c;
        ++size_;
    }
    void Grow(std::size_t size);

    struct Level {
        std::string_view key;  // as the path named it
        bool array = false;
        bool empty = true;
    };
    std::unique_ptr<char[]> buffer_;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
    std::vector<Level> open_;
};

// A JSON number: the shortest round-trip text; the values JSON has no
// number for as the strings "inf", "-inf" and "nan".
void AppendJsonNumber(std::string& out, double value);

// The room WriteJsonNumber needs: a number's text and two quotes.
inline constexpr std::size_t kJsonNumberRoom = text::kShortestRoom + 2;

// Writes the same text at `at`, with kJsonNumberRoom characters of room;
// returns its length.
std::size_t WriteJsonNumber(char* at, double value);

// A JSON string. Bytes that are not UTF-8 become U+FFFD, so every output is
// valid UTF-8 whatever a cell held.
void AppendJsonString(std::string& out, std::string_view text);

}  // namespace tavilo::cli::report
