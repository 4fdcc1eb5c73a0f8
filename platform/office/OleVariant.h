#pragma once
// The few automation values the office calls pass: an omitted optional
// argument, a Boolean or a string. Back ends map them to their own types.
#include <QString>
#include <optional>
#include <variant>

class OleVariant {
public:
    // The marker of an optional argument that is not given.
    static OleVariant Omitted() { return OleVariant(); }

    OleVariant(bool value) : FValue(value) {}
    OleVariant(QString value) : FValue(std::move(value)) {}
    // Literals are UTF-8; without this they would silently become Booleans.
    OleVariant(const char *value) : FValue(QString::fromUtf8(value)) {}

    bool IsOmitted() const { return std::holds_alternative<std::monostate>(FValue); }
    std::optional<bool> ToBool() const;
    std::optional<QString> ToString() const;

    bool operator==(const OleVariant &) const = default;

private:
    OleVariant() = default;
    std::variant<std::monostate, bool, QString> FValue;
};

inline std::optional<bool> OleVariant::ToBool() const
{
    if (const bool *b = std::get_if<bool>(&FValue))
        return *b;
    return std::nullopt;
}

inline std::optional<QString> OleVariant::ToString() const
{
    if (const QString *s = std::get_if<QString>(&FValue))
        return *s;
    return std::nullopt;
}

inline const OleVariant EmptyParam = OleVariant::Omitted();
