#pragma once

#include "data/translation/RemoteTranslation.h"
#include "data/translation/TranslationVerse.h"

#include <QByteArray>
#include <vector>

namespace tarvilo {

/// Strict decoding of the translation service's two answers: every member with its JSON type, numbers as
/// ASCII digit texts, other members ignored. Nothing is guessed: a response that breaks a rule throws
/// QuranEncError::malformedResponse and yields nothing.
namespace QuranEncDecoding {

/// {"translations": [entry, ...]} → the entries in response order. Failure: "list: " and what was wrong.
std::vector<RemoteTranslation> translations(const QByteArray& body);

/// {"result": [{"sura": "1", "aya": "1", "translation": "...", "footnotes": "..."}, ...]} → the verses in
/// response order. A row member missing or not a string: "sura: " and what was wrong; a "sura" or "aya"
/// that is not a decimal integer text: "nomor sura/aya bukan angka".
std::vector<TranslationVerse> verses(const QByteArray& body);

} // namespace QuranEncDecoding

} // namespace tarvilo
