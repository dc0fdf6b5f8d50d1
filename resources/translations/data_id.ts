<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="id_ID" sourcelanguage="id_ID">
<context>
    <name></name>
    <message id="mushaf.data.unavailable">
        <source>Data mushaf tidak tersedia</source>
        <translation>Data mushaf tidak tersedia</translation>
    </message>
    <message id="data.bundle.missing">
        <source>Data bawaan aplikasi tidak ditemukan. Pasang ulang Tarvilo atau isi data bawaannya, lalu buka aplikasi lagi.</source>
        <translation>Data bawaan aplikasi tidak ditemukan. Pasang ulang Tarvilo atau isi data bawaannya, lalu buka aplikasi lagi.</translation>
    </message>
    <message id="data.sources.title">
        <source>Sumber data</source>
        <translation>Sumber data</translation>
    </message>
    <message id="data.sources.fonts">
        <source>Font</source>
        <translation>Font</translation>
    </message>
    <message id="data.sources.licenseStatus">
        <source>Status lisensi: %1</source>
        <translation>Status lisensi: %1</translation>
    </message>
    <message id="data.sources.qul.covers">
        <source>Teks per kata (Uthmani), kode glyph QPC V1, layout Madinah 1405 H 15 baris (Quran Complex V1, 1405 print) dan font QPC V1 (dibundel), KFGQPC V4 layout (1441H print) dengan teks V4 Glyphs (With Tajweed) - Word by word dan font QPC V4 Tajweed (Madinah 1441 H, diunduh sekali dari QUL saat dipilih), KFGQPC Nastaleeq 15 lines layout dengan teks QPC Nastaleeq script - Word by Word dan font KFGQPC Nastaleeq (IndoPak 15 baris, dibundel), metadata surah, juz, hizb, dan ayat, pengantar surah (Surah Info Indonesian dan English), morfologi per kata (akar, lemma, stem), tafsir Indonesia (Al-Mukhtasar dan Tevrani), ayat mirip, serta tema dan topik ayat, dan tajwid per kata (QPC Hafs Script With Tajweed) beserta font Unicode QPC Hafs (UthmanicHafs_V22)</source>
        <translation>Teks per kata (Uthmani), kode glyph QPC V1, layout Madinah 1405 H 15 baris (Quran Complex V1, 1405 print) dan font QPC V1 (dibundel), KFGQPC V4 layout (1441H print) dengan teks V4 Glyphs (With Tajweed) - Word by word dan font QPC V4 Tajweed (Madinah 1441 H, diunduh sekali dari QUL saat dipilih), KFGQPC Nastaleeq 15 lines layout dengan teks QPC Nastaleeq script - Word by Word dan font KFGQPC Nastaleeq (IndoPak 15 baris, dibundel), metadata surah, juz, hizb, dan ayat, pengantar surah (Surah Info Indonesian dan English), morfologi per kata (akar, lemma, stem), tafsir Indonesia (Al-Mukhtasar dan Tevrani), ayat mirip, serta tema dan topik ayat, dan tajwid per kata (QPC Hafs Script With Tajweed) beserta font Unicode QPC Hafs (UthmanicHafs_V22)</translation>
    </message>
    <message id="data.sources.qul.terms">
        <source>Layout Madinah 1405 H, Madinah 1441 H (KFGQPC V4), dan IndoPak (KFGQPC Nastaleeq), font QPC V1, QPC V4 Tajweed, KFGQPC Nastaleeq, dan font QPC Hafs (UthmanicHafs_V22) diterbitkan oleh King Fahad Glorious Quran Printing Complex (KFGQPC). Menurut catatan pemilik proyek (belum diverifikasi ke KFGQPC): boleh untuk aplikasi gratis atau non-komersial, dakwah, dan edukasi. Dipakai apa adanya, tidak diubah, tidak didistribusikan ulang sebagai berkas mentah di luar aplikasi, dan hanya untuk aplikasi gratis sampai ada izin tertulis KFGQPC.</source>
        <translation>Layout Madinah 1405 H, Madinah 1441 H (KFGQPC V4), dan IndoPak (KFGQPC Nastaleeq), font QPC V1, QPC V4 Tajweed, KFGQPC Nastaleeq, dan font QPC Hafs (UthmanicHafs_V22) diterbitkan oleh King Fahad Glorious Quran Printing Complex (KFGQPC). Menurut catatan pemilik proyek (belum diverifikasi ke KFGQPC): boleh untuk aplikasi gratis atau non-komersial, dakwah, dan edukasi. Dipakai apa adanya, tidak diubah, tidak didistribusikan ulang sebagai berkas mentah di luar aplikasi, dan hanya untuk aplikasi gratis sampai ada izin tertulis KFGQPC.</translation>
    </message>
    <message id="data.sources.qul.licenseStatus">
        <source>Belum dikonfirmasi</source>
        <translation>Belum dikonfirmasi</translation>
    </message>
</context>
</TS>
