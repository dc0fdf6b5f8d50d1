/*
 * Strips the markup from one word in a single left-to-right pass and records where each rule
 * element lay in the remaining text. Plain characters and decoded entities go to the output; an
 * opening tag pushes the current output length on a stack, and a closing tag pops it to form a
 * span. Offsets therefore count output, not input. Each branch either advances the input position
 * or throws through fail, so the loop ends.
 */
#include "data/tajweed/TajweedMarkup.h"

#include "data/mushaf/VarozaVmportError.h"

#include <QList>
#include <algorithm>
#include <string>
#include <string_view>

namespace tarvilo {

namespace {

struct OpenElement {
    qint64 start;
    QString className;
};

/// Reads the class of an opening tag's attribute text; an empty result never leaves here.
QString classAttribute(std::u32string_view attributes, const auto& fail) {
    if (attributes.empty()) {
        fail(QStringLiteral("tag <rule tanpa atribut class"));
    }
    const std::size_t size = attributes.size();
    std::size_t i = 0;
    while (i < size) {
        while (i < size && attributes[i] == U' ') {
            ++i;
        }
        if (i == size) {
            break;
        }
        const std::size_t nameStart = i;
        // A name may end without a value: in "class =x" the blank ends it, so value stays empty
        // and the class check below fails.
        while (i < size && attributes[i] != U' ' && attributes[i] != U'=') {
            ++i;
        }
        const std::u32string_view name = attributes.substr(nameStart, i - nameStart);
        std::u32string_view value;
        if (i < size && attributes[i] == U'=') {
            ++i;
            if (i < size && (attributes[i] == U'"' || attributes[i] == U'\'')) {
                const char32_t quote = attributes[i];
                const std::size_t close =
                    i + 1 < size ? attributes.find(quote, i + 1) : std::u32string_view::npos;
                if (close == std::u32string_view::npos) {
                    fail(QStringLiteral("kutip atribut tidak ditutup"));
                }
                value = attributes.substr(i + 1, close - i - 1);
                i = close + 1;
            } else {
                const std::size_t valueStart = i;
                while (i < size && attributes[i] != U' ') {
                    ++i;
                }
                value = attributes.substr(valueStart, i - valueStart);
            }
        }
        // The first class attribute decides and the rest of the tag is not scanned. Only for this
        // name is an empty value an error.
        if (name == U"class") {
            if (value.empty()) {
                fail(QStringLiteral("atribut class kosong"));
            }
            return QString::fromUcs4(value.data(), static_cast<qsizetype>(value.size()));
        }
    }
    fail(QStringLiteral("tag <rule tanpa atribut class"));
    return {};
}

} // namespace

TajweedMarkup TajweedMarkup::parse(const QString& markup, const QString& context) {
    const auto fail = [&context](const QString& message) {
        throw VarozaVmportError::malformed(QStringLiteral("tajwid ") + context + QStringLiteral(": ") +
                                           message);
    };
    // Work in UTF-32 so that one index is one scalar: a character outside the basic plane takes
    // two QChars but must move a span offset by one.
    const std::u32string input = [&] {
        const QList<uint> scalars = markup.toUcs4();
        return std::u32string(scalars.begin(), scalars.end());
    }();
    const std::u32string_view view(input);
    const std::size_t size = input.size();

    std::u32string output;
    output.reserve(size);
    std::vector<OpenElement> open;
    std::vector<Span> spans;
    const auto written = [&output] { return static_cast<qint64>(output.size()); };

    std::size_t i = 0;
    while (i < size) {
        const char32_t scalar = input[i];
        if (scalar == U'&') {
            // The semicolon must be among the seven scalars after the ampersand, which leaves room
            // for names of up to six; for quot it is the fifth.
            const std::size_t windowEnd = std::min(size, i + 8);
            std::size_t semicolon = std::u32string_view::npos;
            for (std::size_t j = i + 1; j < windowEnd; ++j) {
                if (input[j] == U';') {
                    semicolon = j;
                    break;
                }
            }
            if (semicolon == std::u32string_view::npos) {
                fail(QStringLiteral("entitas tidak ditutup di posisi ") + QString::number(i));
            }
            const std::u32string_view name = view.substr(i + 1, semicolon - i - 1);
            // The names lt and gt match neither an output branch nor the error, so they are
            // consumed without output and do not move later offsets.
            if (name == U"amp") {
                output.push_back(U'&');
            } else if (name == U"quot") {
                output.push_back(U'"');
            } else if (name != U"lt" && name != U"gt") {
                fail(QStringLiteral("entitas &") +
                     QString::fromUcs4(name.data(), static_cast<qsizetype>(name.size())) +
                     QStringLiteral("; tidak didukung"));
            }
            i = semicolon + 1;
        } else if (scalar == U'<') {
            if (view.substr(i, 7) == U"</rule>") {
                if (open.empty()) {
                    fail(QStringLiteral("penutup </rule> tanpa pembuka"));
                }
                // Closes the innermost element, so inner spans are recorded first. If the text is
                // abcd, with an outer element around bc and an inner one around c, this adds [2,
                // 3) and then [1, 3).
                spans.push_back(Span{open.back().start, written(), std::move(open.back().className)});
                open.pop_back();
                i += 7;
            } else if (view.substr(i, 5) == U"<rule" && i + 5 < size &&
                       (input[i + 5] == U'>' || input[i + 5] == U' ')) {
                // The condition above wants a blank or the closing bracket after the name, so a
                // longer name such as ruler is refused as unknown. The first closing bracket ends
                // the tag, even inside quotes.
                const std::size_t close = view.find(U'>', i + 5);
                if (close == std::u32string_view::npos) {
                    fail(QStringLiteral("tag <rule tidak ditutup"));
                }
                QString className = classAttribute(view.substr(i + 5, close - i - 5), fail);
                open.push_back(OpenElement{written(), std::move(className)});
                i = close + 1;
            } else {
                fail(QStringLiteral("tag tak dikenal di posisi ") + QString::number(i));
            }
        } else {
            output.push_back(scalar);
            ++i;
        }
    }
    if (!open.empty()) {
        fail(QString::number(open.size()) + QStringLiteral(" tag <rule> tidak ditutup"));
    }
    // Puts outer spans before inner ones again after the closing order above: [1, 3) now precedes
    // [2, 3), and of two spans starting at 1 the longer comes first.
    std::stable_sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) {
        if (a.start != b.start) {
            return a.start < b.start;
        }
        if (a.end != b.end) {
            return a.end > b.end;
        }
        return a.className < b.className;
    });
    return TajweedMarkup{QString::fromUcs4(output.data(), static_cast<qsizetype>(output.size())),
                         std::move(spans)};
}

} // namespace tarvilo
