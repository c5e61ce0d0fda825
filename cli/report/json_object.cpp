// SPDX-License-Identifier: PolyForm-Noncommercial-1.0.0
// The streaming JSON object writer, and JSON's numbers and strings.
#include "cli/report/json_object.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <charconv>
#include <cmath>

#include "text/number_text.h"
#include "text/utf8_text.h"

namespace tavilo::cli::report {

namespace {

bool IsIndex(std::string_view key) {
    return !key.empty() &&
           std::all_of(key.begin(), key.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

JsonPath JsonPath::Split(std::string_view path) {
    JsonPath split;
    while (true) {
        const std::size_t slash = path.find('/');
        assert(split.size < kMaxDepth);
        split.keys[split.size] = path.substr(0, slash);
        split.index[split.size] = IsIndex(split.keys[split.size]);
        std::string& member = split.members[split.size];
        member += ",\"";
        member += split.keys[split.size];
        member += "\":";
        ++split.size;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return split;
}

JsonObject::JsonObject(std::string& out) : out_(out) {
    out_ += '{';
    open_.push_back(Level{});
}

void JsonObject::Place(const JsonPath& path) {
    const auto member = [this, &path](std::size_t key, bool first) {
        const std::string& text = path.members[key];
        const std::size_t skip = first ? 1 : 0;  // the comma
        out_.append(text.data() + skip, text.size() - skip);
    };
    // Most values are members of the object itself, with nothing open.
    if (path.size == 1 && open_.size() == 1) {
        member(0, open_.front().empty);
        open_.front().empty = false;
        return;
    }

    const std::size_t containers = path.size - 1;
    // The open levels below the root that the path shares.
    std::size_t shared = 0;
    while (shared < containers && shared + 1 < open_.size() &&
           open_[shared + 1].key == path.keys[shared]) {
        ++shared;
    }
    while (open_.size() > shared + 1) {
        out_ += open_.back().array ? ']' : '}';
        open_.pop_back();
    }
    // A value after another in its object or array follows a comma; in an
    // object, its key goes before it.
    const auto separate = [this, &member](std::size_t key) {
        Level& parent = open_.back();
        const bool first = parent.empty;
        parent.empty = false;
        if (!parent.array) {
            member(key, first);
        } else if (!first) {
            out_ += ',';
        }
    };
    for (std::size_t i = shared; i < containers; ++i) {
        separate(i);
        const bool array = path.index[i + 1];
        out_ += array ? '[' : '{';
        open_.push_back(Level{path.keys[i], array, true});
    }
    separate(containers);
}

void JsonObject::Number(const JsonPath& path, double value) {
    Place(path);
    AppendJsonNumber(out_, value);
}

void JsonObject::Count(const JsonPath& path, std::size_t value) {
    Place(path);
    std::array<char, 24> digits{};
    out_.append(digits.data(),
                std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr);
}

void JsonObject::Boolean(const JsonPath& path, bool value) {
    Place(path);
    out_ += value ? "true" : "false";
}

void JsonObject::String(const JsonPath& path, std::string_view value) {
    Place(path);
    AppendJsonString(out_, value);
}

void JsonObject::Null(const JsonPath& path) {
    Place(path);
    out_ += "null";
}

void JsonObject::Close() {
    while (!open_.empty()) {
        out_ += open_.back().array ? ']' : '}';
        open_.pop_back();
    }
}

void AppendJsonNumber(std::string& out, double value) {
    if (std::isfinite(value)) {
        text::AppendShortest(out, value);
    } else {
        out += '"';
        text::AppendShortest(out, value);
        out += '"';
    }
}

void AppendJsonString(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    const auto plain = [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return c != '"' && c != '\\' && byte >= 0x20 && byte < 0x80;
    };
    out += '"';
    // The window's texts are plain ASCII: copy them whole.
    if (std::all_of(text.begin(), text.end(), plain)) {
        out += text;
        out += '"';
        return;
    }
    std::string valid;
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
            out += c;
        }
    }
    out += '"';
}

}  // namespace tavilo::cli::report
