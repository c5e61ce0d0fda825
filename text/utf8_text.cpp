// SPDX-License-Identifier: PolyForm-Noncommercial-1.0.0
// UTF-8 validation.
#include "text/utf8_text.h"

#include <algorithm>

namespace tavilo::text {

namespace {

// The length of the valid UTF-8 sequence at the start of `text`, or 0.
std::size_t ValidSequenceLength(std::string_view text) {
    const auto byte = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    unsigned char low = 0x80;   // the second byte's range, narrowed to refuse
    unsigned char high = 0xBF;  // overlong forms, surrogates and > U+10FFFF
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    if (text.size() < length) return 0;
    if (byte(1) < low || byte(1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i) {
        if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
    }
    return length;
}

// The length of the invalid part at the start of `text`: the lead byte and
// the continuation bytes that follow it.
std::size_t InvalidPartLength(std::string_view text) {
    std::size_t length = 1;
    while (length < text.size() && length < 4 &&
           (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80 &&
           ValidSequenceLength(text.substr(length)) == 0) {
        ++length;
    }
    return length;
}

}  // namespace

bool IsPlainText(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte >= 0x20 && byte < 0x7F && c != '\\';
    });
}

void AppendValidUtf8(std::string& out, std::string_view text) {
    while (!text.empty()) {
        const std::size_t valid = ValidSequenceLength(text);
        if (valid > 0) {
            out.append(text.substr(0, valid));
            text.remove_prefix(valid);
        } else {
            out += kReplacementCharacter;
            text.remove_prefix(InvalidPartLength(text));
        }
    }
}

}  // namespace tavilo::text
