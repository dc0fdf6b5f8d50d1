/*
 * Builds the fixed credit and licence texts on first use and hands them out by const reference.
 * The list is filled from the single-record accessor, so each text is written in one place and
 * both accessors give equal values.
 */
#include "data/mushaf/MushafDataLicenses.h"

namespace tarvilo {

const MushafDataLicense& MushafDataLicenses::qul() {
    // The fields are filled by position: name, provider, url, covers, licenseStatus, terms. All
    // six are QString, so two swapped texts would still compile. Adjacent literals join with
    // nothing between them, so each piece carries its own trailing space: "V1, " "1405 " "print"
    // reads "V1, 1405 print".
    static const MushafDataLicense record{
        QStringLiteral("Quranic Universal Library (QUL)"),
        QStringLiteral("Tarteel, qul.tarteel.ai"),
        QStringLiteral("https://qul.tarteel.ai"),
        QStringLiteral(
            "Teks per kata (Uthmani), kode glyph QPC V1, layout Madinah 1405 H 15 baris (Quran Complex V1, "
            "1405 "
            "print) dan font QPC V1 (dibundel), KFGQPC V4 layout (1441H print) dengan teks V4 Glyphs (With "
            "Tajweed) - Word by word dan font QPC V4 Tajweed (Madinah 1441 H, diunduh sekali dari QUL saat "
            "dipilih), KFGQPC Nastaleeq 15 lines layout dengan teks QPC Nastaleeq script - Word by Word dan "
            "font "
            "KFGQPC Nastaleeq (IndoPak 15 baris, dibundel), metadata surah, juz, hizb, dan ayat, pengantar "
            "surah "
            "(Surah Info Indonesian dan English), morfologi per kata (akar, lemma, stem), tafsir Indonesia "
            "(Al-Mukhtasar dan Tevrani), ayat mirip, serta tema dan topik ayat, dan tajwid per kata (QPC "
            "Hafs "
            "Script With Tajweed) beserta font Unicode QPC Hafs (UthmanicHafs_V22)"),
        QStringLiteral("Not yet confirmed"),
        QStringLiteral(
            "Layout Madinah 1405 H, Madinah 1441 H (KFGQPC V4), dan IndoPak (KFGQPC Nastaleeq), font QPC V1, "
            "QPC "
            "V4 Tajweed, KFGQPC Nastaleeq, dan font QPC Hafs (UthmanicHafs_V22) diterbitkan oleh King Fahad "
            "Glorious Quran Printing Complex (KFGQPC). Menurut catatan pemilik proyek (belum diverifikasi ke "
            "KFGQPC): boleh untuk aplikasi gratis atau non-komersial, dakwah, dan edukasi. Dipakai apa "
            "adanya, "
            "tidak diubah, tidak didistribusikan ulang sebagai berkas mentah di luar aplikasi, dan hanya "
            "untuk "
            "aplikasi gratis sampai ada izin tertulis KFGQPC."),
    };
    return record;
}

const std::vector<MushafDataLicense>& MushafDataLicenses::all() {
    // The vector holds a copy of the record, so compare entries with ==, not by address. Calling
    // qul() here builds that record first, whichever accessor runs first. A new source appears in
    // this list only when added to these braces.
    static const std::vector<MushafDataLicense> records{qul()};
    return records;
}

} // namespace tarvilo
