/*
 * Formats the text for what() once, such as "archive gone: HTTP 404".
 */
#include "data/download/MushafDownloadTransportError.h"

namespace tarvilo {

MushafDownloadTransportError::MushafDownloadTransportError(Kind kind, int status)
    : kind(kind), status(status), utf8_("archive gone: HTTP " + QByteArray::number(status)) {}

} // namespace tarvilo
