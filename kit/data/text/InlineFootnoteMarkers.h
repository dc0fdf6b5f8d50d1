#pragma once

#include <QString>
#include <vector>

namespace tarvilo {

/// Footnote references that a translation writes inline as a decimal number and a closing parenthesis,
/// glued to the word before them or after a space: "Kursi-Nya96)", "(hewan-hewan kurban)255)",
/// "hidup, 51) tetapi".
///
/// A run of ASCII digits followed by ")" is such a marker when the character before the run is
/// - neither "(" (a parenthesised number such as "(1)") nor the start of the text;
/// - when it is white space: the ")" closes no parenthesis opened in the text, except one that opens the text
///   (a verse carried on from the one before it starts with an unclosed "("), so "(ayat 12)" stays text;
/// - otherwise (a letter, a quote, punctuation, ")"): the word the run ends, back to the last white space or
///   "(", holds no other digit, so "2:255)" and "1.5)" stay text.
/// A digit run followed by anything but ")" is never a marker, so digits inside words stay text.
/// Pure and thread-safe.
class InlineFootnoteMarkers {
public:
    InlineFootnoteMarkers() = delete;

    struct Marker {
        /// Where the marker starts (UTF-16 code units) and how long it is, its ")" included.
        qsizetype start = 0;
        qsizetype length = 0;
        /// The digits.
        QString number;

        bool operator==(const Marker&) const = default;
    };

    /// The markers of `text` in text order.
    static std::vector<Marker> find(const QString& text);
    /// `text` without its markers. A marker after white space takes that space with it unless a word follows
    /// it; a marker between two words leaves one space ("sedekah.107)Allah" gives "sedekah. Allah").
    static QString removed(const QString& text);
};

} // namespace tarvilo
