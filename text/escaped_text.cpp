// SPDX-License-Identifier: PolyForm-Noncommercial-1.0.0
// Input texts made safe to show in a message.
#include "text/escaped_text.h"

#include "text/utf8_text.h"

namespace tavilo::text {

namespace {

// Where to cut so that no UTF-8 sequence is split.
std::size_t CutPoint(std::string_view text, std::size_t limit) {
    std::size_t cut = limit;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return cut;
}

}  // namespace

void AppendEscaped(std::string& out, std::string_view text, bool escapeQuotes) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    const auto hex = [&out](unsigned char byte) {
        out += "\\x";
        out += kHex[byte >> 4];
        out += kHex[byte & 0x0F];
    };
    std::string valid;
    // Invalid bytes are replaced first; `valid` holds that copy and must outlive the loop, since
    // `text` now views it.
    if (!IsPlainText(text)) {
        AppendValidUtf8(valid, text);
        text = valid;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\\' || (c == '"' && escapeQuotes)) {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (byte < 0x20 || byte == 0x7F) {
            hex(byte);
        } else if (byte == 0xC2 && i + 1 < text.size() &&
                   static_cast<unsigned char>(text[i + 1]) <= 0x9F) {
            // A C1 control (U+0080 to U+009F), which some terminals obey.
            hex(byte);
            // ++i consumes the second byte, so 0xC2 0x85 becomes \xC2\x85 and that byte is not
            // copied again.
            hex(static_cast<unsigned char>(text[++i]));
        } else {
            out += c;
        }
    }
}

std::string EscapedForMessage(std::string_view text) {
    const bool cut = text.size() > kMessageTextLimit;
    // The limit counts input bytes before escaping, so the escaped result may be longer than
    // kMessageTextLimit; the "..." is added after it.
    const std::string_view shown = cut ? text.substr(0, CutPoint(text, kMessageTextLimit)) : text;
    std::string out;
    out.reserve(shown.size() + 8);
    AppendEscaped(out, shown, true);
    if (cut) out += "...";
    return out;
}

std::string QuotedForMessage(std::string_view text) {
    std::string quoted = "\"";
    // Quotes inside are escaped, so the closing quote is the only bare one.
    quoted += EscapedForMessage(text);
    quoted += '"';
    return quoted;
}

}  // namespace tavilo::text
