#pragma once

#include <QString>
#include <optional>

namespace tarvilo {

/// How a tafsir's passages are written. Use it like an enumeration (`TafsirTextFormat::html`, `switch`,
/// `==`).
class TafsirTextFormat {
public:
    enum Value {
        /// Plain text; line breaks separate paragraphs.
        plain,
        /// An HTML fragment.
        html,
    };

    constexpr TafsirTextFormat(Value value) : value_(value) {}
    constexpr operator Value() const { return value_; }

    /// "plain" or "html", as the tafsir catalogue stores it.
    QString rawValue() const { return value_ == plain ? QStringLiteral("plain") : QStringLiteral("html"); }
    /// Exactly "plain" or "html" (case-sensitive); anything else is none.
    static std::optional<TafsirTextFormat> fromRawValue(const QString& rawValue) {
        if (rawValue == QLatin1String("plain")) {
            return TafsirTextFormat(plain);
        }
        if (rawValue == QLatin1String("html")) {
            return TafsirTextFormat(html);
        }
        return std::nullopt;
    }

private:
    Value value_;
};

} // namespace tarvilo
