// Test helper: typed lines fed to the input layer of plumo2.
#pragma once

#include <cstdio>
#include <string>

#include "core/readln.h"

// While alive, the input layer reads its terminal lines from text.
class TypedLines {
public:
    explicit TypedLines(std::string text) : text_(std::move(text))
    {
        file_ = fmemopen(text_.data(), text_.size(), "r");
        NRead::clear();
        NRead::SetInput(file_);
    }
    ~TypedLines()
    {
        NRead::clear();
        NRead::SetInput(stdin);
        std::fclose(file_);
    }
    TypedLines(const TypedLines&) = delete;
    TypedLines& operator=(const TypedLines&) = delete;

private:
    std::string text_;
    std::FILE* file_;
};
