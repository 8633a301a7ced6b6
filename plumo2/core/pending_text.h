// Pending text of the input layer: consumed from its front and extended at its front.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The text is kept back to front, so that taking characters from its front
// or putting a text before it costs only the characters moved, however long
// the rest is: a macro file of n lines is then read in time linear in n.
class PendingText {
public:
    static constexpr size_t npos = std::string::npos;

    PendingText() = default;
    explicit PendingText(std::string_view text) { push_front(text); }

    bool empty() const { return rev_.empty(); }
    size_t size() const { return rev_.size(); }
    // Character i from the front (i < size()).
    char at(size_t i) const { return rev_[rev_.size() - 1 - i]; }
    // The first position at or after from that holds one of chars; npos
    // when there is none.
    size_t find_first_of(std::string_view chars, size_t from = 0) const;

    // Puts text before the pending text.
    void push_front(std::string_view text);
    // Removes the first n characters (all when fewer are pending).
    void drop(size_t n);
    // Removes the first n characters (all when fewer) and returns them.
    std::string take(size_t n);
    // The whole pending text, front first.
    std::string str() const;
    void clear() { rev_.clear(); }

private:
    std::string rev_;  // the pending text back to front: its first character is rev_.back()
};
