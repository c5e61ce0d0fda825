// SPDX-License-Identifier: PolyForm-Noncommercial-1.0.0
// Message dispatch along a chain of message tables.
#include "platform/message_table.h"

namespace tavilo::platform {

// The root of every chain: its null base ends the search in Dispatch and Handles.
const MessageTable CommandTarget::kMessageTable{nullptr, {}};

namespace {

// Other messages match by id alone. A WM_COMMAND also needs the same notification and a command id
// inside the inclusive range. An entry for 100 to 105 takes 103 but not 106.
bool Matches(const MessageEntry& entry, const Message& message) {
    if (entry.message != message.id) return false;
    if (message.id != WM_COMMAND) return true;
    const int id = CommandId(message);
    return entry.notification == CommandNotification(message) && id >= entry.firstId &&
           id <= entry.lastId;
}

}  // namespace

// Tables are searched from the most derived one to its bases, and the first matching entry wins. A
// derived table can therefore take a message its base also handles.
bool CommandTarget::Dispatch(const Message& message, std::intptr_t* result) {
    for (const MessageTable* table = GetMessageTable(); table != nullptr; table = table->base) {
        for (const MessageEntry& entry : table->entries) {
            if (Matches(entry, message)) {
                const std::intptr_t handled = entry.handler(*this, message);
                // The handler's value is stored only when the caller asked for it.
                if (result != nullptr) *result = handled;
                return true;
            }
        }
    }
    return false;
}

// The same search as Dispatch, but no handler is called.
bool CommandTarget::Handles(const Message& message) const {
    for (const MessageTable* table = GetMessageTable(); table != nullptr; table = table->base) {
        for (const MessageEntry& entry : table->entries) {
            if (Matches(entry, message)) return true;
        }
    }
    return false;
}

}  // namespace tavilo::platform
