// Feeds arbitrary UTF-8 to the tajweed markup parser and checks what must hold whatever the input: a parse
// either throws VarozaVmportError::malformed or gives spans that all lie inside the text it gives
// (0 <= start <= end <= number of scalars), sorted as promised, with non-empty class names.

#include "FuzzRequire.h"
#include "data/mushaf/VarozaVmportError.h"
#include "data/tajweed/TajweedMarkup.h"

#include <QList>
#include <QString>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace tarvilo;
using tarvilo::fuzz::require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString markup =
        QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    try {
        const TajweedMarkup parsed = TajweedMarkup::parse(markup, QStringLiteral("1:1:1"));
        const qint64 scalars = parsed.text.toUcs4().size();
        const TajweedMarkup::Span* previous = nullptr;
        for (const TajweedMarkup::Span& span : parsed.spans) {
            require(0 <= span.start && span.start <= span.end && span.end <= scalars,
                    "span outside the text");
            require(!span.className.isEmpty(), "empty class name");
            if (previous != nullptr) {
                require(previous->start < span.start ||
                            (previous->start == span.start && previous->end >= span.end),
                        "spans out of order");
            }
            previous = &span;
        }
    } catch (const VarozaVmportError& error) {
        require(error.kind == VarozaVmportError::Kind::malformed, "not a malformed error");
        require(error.detail.startsWith(QStringLiteral("tajwid 1:1:1: ")), "detail without its context");
    }
    return 0;
}
