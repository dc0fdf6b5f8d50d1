#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

namespace tarvilo {

/// Builds a key from code points with a pending separator: emitted code points are joined by at most one
/// space, and the key never begins or ends with one.
class SearchKeyBuilder {
public:
    /// Asks for one space before the next emitted code point.
    void separate() { pendingSeparator_ = true; }

    void append(char32_t codePoint) {
        if (pendingSeparator_ && !output_.isEmpty()) {
            output_.append(QLatin1Char(' '));
        }
        output_.append(QChar::fromUcs4(codePoint));
        pendingSeparator_ = false;
    }

    QString take() { return std::move(output_); }

    /// The words of a key (split at spaces, empty pieces dropped) that have at least `minimumLength`
    /// code points.
    static std::vector<QString> words(const QString& key, qint64 minimumLength) {
        std::vector<QString> words;
        for (const QString& piece : key.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            if (QStringView(piece).toUcs4().size() >= minimumLength) {
                words.push_back(piece);
            }
        }
        return words;
    }

private:
    QString output_;
    bool pendingSeparator_ = false;
};

} // namespace tarvilo
