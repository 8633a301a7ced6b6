// Pending text of the input layer, kept back to front.
#include "core/pending_text.h"

#include <algorithm>

size_t PendingText::find_first_of(std::string_view chars, size_t from) const
{
    // Keeps the subtraction below from wrapping around, also for an empty text.
    if (from >= rev_.size())
        return npos;
    // Searching backwards here is searching forwards in the pending text. "ab;c" is kept as
    // "c;ba": the semicolon is found at i = 1, which gives position 4 - 1 - 1 = 2.
    size_t i = rev_.find_last_of(chars, rev_.size() - 1 - from);
    return i == npos ? npos : rev_.size() - 1 - i;
}

void PendingText::push_front(std::string_view text)
{
    rev_.append(text.rbegin(), text.rend());
}

void PendingText::drop(size_t n)
{
    rev_.resize(rev_.size() - std::min(n, rev_.size()));
}

std::string PendingText::take(size_t n)
{
    n = std::min(n, rev_.size());
    std::string front(rev_.rbegin(), rev_.rbegin() + static_cast<std::ptrdiff_t>(n));
    drop(n);
    return front;
}

std::string PendingText::str() const
{
    return std::string(rev_.rbegin(), rev_.rend());
}
