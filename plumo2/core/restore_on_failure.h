// Remembered answers of plumo2's commands: a refused or failing answer does not become the next default.
//
// A command that remembers an answer as the default of its next question
// stores it as soon as it is given, since the command itself may use it.
// A RestoreOnFailure made before that keeps the value before it and puts it
// back when the command ends by an error (the guard is destroyed while an
// error passes), or when the command calls restore() on an answer that it
// refuses without an error.
#pragma once

#include <exception>
#include <type_traits>
#include <utility>

template <class T>
class RestoreOnFailure {
    // Putting the value back runs while an error passes: it must not fail.
    static_assert(std::is_nothrow_swappable_v<T>);

public:
    explicit RestoreOnFailure(T* remembered)
        : remembered_(remembered), before_(*remembered), errors_(std::uncaught_exceptions())
    {
    }
    ~RestoreOnFailure()
    {
        if (std::uncaught_exceptions() > errors_)
            restore();
    }
    RestoreOnFailure(const RestoreOnFailure&) = delete;
    RestoreOnFailure& operator=(const RestoreOnFailure&) = delete;

    // Puts the value before back now.
    void restore()
    {
        using std::swap;
        if (!restored_)
            swap(*remembered_, before_);
        restored_ = true;
    }

private:
    T* remembered_;   // the remembered answer
    T before_;        // its value when the guard was made
    int errors_;      // errors in flight when the guard was made
    bool restored_ = false;  // restore() has run
};
