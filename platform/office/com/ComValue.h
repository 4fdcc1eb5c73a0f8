#pragma once
// The automation values the Word client passes, and their VARIANT form.
#include <windows.h>
#include <oaidl.h>
#include <string>
#include <variant>

// std::monostate is an omitted optional argument.
using ComValue = std::variant<std::monostate, bool, std::wstring>;

// Fills an empty VARIANT with the value.
void AssignVariant(VARIANT &target, const ComValue &value);

// A VARIANT that clears itself.
class OwnedVariant {
public:
    OwnedVariant() { VariantInit(&FValue); }
    explicit OwnedVariant(const ComValue &value) : OwnedVariant() { AssignVariant(FValue, value); }
    ~OwnedVariant() { VariantClear(&FValue); }
    OwnedVariant(const OwnedVariant &) = delete;
    OwnedVariant &operator=(const OwnedVariant &) = delete;

    VARIANT *get() { return &FValue; }

private:
    VARIANT FValue;
};
