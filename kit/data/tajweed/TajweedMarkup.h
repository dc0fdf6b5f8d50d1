#pragma once

#include <QString>
#include <vector>

namespace tarvilo {

/// One word of the QUL tajweed markup turned into its plain text and rule spans. The markup knows one
/// element, `<rule class=...>...</rule>`, nested to any depth, and four entities (&amp; &quot; and the
/// dropped &lt; &gt;); it is not HTML.
struct TajweedMarkup {
    /// [start, end) in Unicode scalar values of `text`; possibly empty. `className` is the class attribute as
    /// written (not checked against the known classes).
    struct Span {
        qint64 start = 0;
        qint64 end = 0;
        QString className;

        bool operator==(const Span&) const = default;
    };

    QString text;
    /// By start ascending, then end descending (an enclosing span first), then class name.
    std::vector<Span> spans;

    bool operator==(const TajweedMarkup&) const = default;

    /// Parses one marked-up word. Throws VarozaVmportError::malformed with the detail
    /// "tajwid <context>: <message>"; positions in messages are scalar indexes of `markup`.
    static TajweedMarkup parse(const QString& markup, const QString& context);
};

} // namespace tarvilo
