<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="id_ID">
<context>
    <name></name>
    <message id="mushaf.data.unavailable">
        <source>Data mushaf tidak tersedia</source>
        <translation>Mushaf data is unavailable</translation>
    </message>
    <message id="data.bundle.missing">
        <source>Data bawaan aplikasi tidak ditemukan. Pasang ulang Tarvilo atau isi data bawaannya, lalu buka aplikasi lagi.</source>
        <translation>The application's built-in data is missing. Reinstall Tarvilo or fill in its built-in data, then open the application again.</translation>
    </message>
    <message id="data.sources.title">
        <source>Sumber data</source>
        <translation>Data sources</translation>
    </message>
    <message id="data.sources.fonts">
        <source>Font</source>
        <translation>Fonts</translation>
    </message>
    <message id="data.sources.licenseStatus">
        <source>Status lisensi: %1</source>
        <translation>Licence status: %1</translation>
    </message>
    <message id="data.sources.qul.covers">
        <source>Teks per kata (Uthmani), kode glyph QPC V1, layout Madinah 1405 H 15 baris (Quran Complex V1, 1405 print) dan font QPC V1 (dibundel), KFGQPC V4 layout (1441H print) dengan teks V4 Glyphs (With Tajweed) - Word by word dan font QPC V4 Tajweed (Madinah 1441 H, diunduh sekali dari QUL saat dipilih), KFGQPC Nastaleeq 15 lines layout dengan teks QPC Nastaleeq script - Word by Word dan font KFGQPC Nastaleeq (IndoPak 15 baris, dibundel), metadata surah, juz, hizb, dan ayat, pengantar surah (Surah Info Indonesian dan English), morfologi per kata (akar, lemma, stem), tafsir Indonesia (Al-Mukhtasar dan Tevrani), ayat mirip, serta tema dan topik ayat, dan tajwid per kata (QPC Hafs Script With Tajweed) beserta font Unicode QPC Hafs (UthmanicHafs_V22)</source>
        <translation>Word-by-word text (Uthmani), QPC V1 glyph codes, the Madinah 1405 H 15-line layout (Quran Complex V1, 1405 print) and the QPC V1 font (bundled); the KFGQPC V4 layout (1441H print) with the V4 Glyphs (With Tajweed) word-by-word text and the QPC V4 Tajweed font (Madinah 1441 H, downloaded once from QUL when chosen); the KFGQPC Nastaleeq 15 lines layout with the QPC Nastaleeq script word-by-word text and the KFGQPC Nastaleeq font (IndoPak 15 lines, bundled); surah, juz, hizb and ayah metadata; surah introductions (Surah Info Indonesian and English); word morphology (root, lemma, stem); Indonesian tafsir (Al-Mukhtasar and Tevrani); similar ayahs; ayah themes and topics; and word-by-word tajweed (QPC Hafs Script With Tajweed) with the QPC Hafs Unicode font (UthmanicHafs_V22)</translation>
    </message>
    <message id="data.sources.qul.terms">
        <source>Layout Madinah 1405 H, Madinah 1441 H (KFGQPC V4), dan IndoPak (KFGQPC Nastaleeq), font QPC V1, QPC V4 Tajweed, KFGQPC Nastaleeq, dan font QPC Hafs (UthmanicHafs_V22) diterbitkan oleh King Fahad Glorious Quran Printing Complex (KFGQPC). Menurut catatan pemilik proyek (belum diverifikasi ke KFGQPC): boleh untuk aplikasi gratis atau non-komersial, dakwah, dan edukasi. Dipakai apa adanya, tidak diubah, tidak didistribusikan ulang sebagai berkas mentah di luar aplikasi, dan hanya untuk aplikasi gratis sampai ada izin tertulis KFGQPC.</source>
        <translation>The Madinah 1405 H, Madinah 1441 H (KFGQPC V4) and IndoPak (KFGQPC Nastaleeq) layouts and the QPC V1, QPC V4 Tajweed, KFGQPC Nastaleeq and QPC Hafs (UthmanicHafs_V22) fonts are published by the King Fahad Glorious Quran Printing Complex (KFGQPC). According to the project owner's notes (not yet verified with KFGQPC): allowed in free or non-commercial, dakwah and educational applications. Used as they are, unchanged, not redistributed as raw files outside the application, and only in free applications until KFGQPC gives written permission.</translation>
    </message>
    <message id="data.sources.qul.licenseStatus">
        <source>Belum dikonfirmasi</source>
        <translation>Not yet confirmed</translation>
    </message>
</context>
</TS>
