// Lexer of plumo2's expression language: the text that xaxlex scans.
#pragma once

// Sets the lexer onto text for the lifetime of the object; one at a time.
class LexerInput {
public:
    explicit LexerInput(const char* text);
    ~LexerInput();
    LexerInput(const LexerInput&) = delete;
    LexerInput& operator=(const LexerInput&) = delete;

private:
    void* buffer_;  // the flex buffer over a copy of the text
};
