#pragma once

#include <cstddef>

#include "allocation.h"

class SIPCallbackCommand;

namespace morvant {

// A first-in, first-out list of records. It has no lock, and its owner empties it before the end.
//
// Not a std::list, which can report a lack of memory only by throwing. Entries are made and freed
// by the caller, which can therefore do both outside its lock.
class CommandQueue {
public:
    struct Entry {
        SIPCallbackCommand* command;
        Entry* next;
    };

    CommandQueue() = default;
    CommandQueue(const CommandQueue&) = delete;
    CommandQueue& operator=(const CommandQueue&) = delete;

    // Null when there is no memory.
    static Allocated<Entry> makeEntry(SIPCallbackCommand* command) {
        Allocated<Entry> entry = allocate<Entry>();
        if (entry) *entry = {command, nullptr};
        return entry;
    }

    void pushBack(Allocated<Entry> entry) {
        *end = entry.release();
        end = &(*end)->next;
        ++count;
    }

    // Null when the queue is empty.
    Allocated<Entry> popFront() {
        if (!front) return nullptr;
        Allocated<Entry> entry(front);
        front = entry->next;
        if (!front) end = &front;
        --count;
        return entry;
    }

    std::size_t size() const { return count; }

private:
    Entry* front = nullptr;
    Entry** end = &front;  // the null link that the next entry will fill
    std::size_t count = 0;
};

}  // namespace morvant
