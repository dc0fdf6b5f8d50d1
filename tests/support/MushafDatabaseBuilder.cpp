/*
 * Turns constant tables of Quran text, surah names, sections and page lines into MushafDataset
 * values, and writes such a dataset to a database file. The tables pass through small converters
 * that copy the UTF-16 literals into QStrings and fill the model structs by position. Two datasets
 * come out: a three-page sample whose words, ayahs, lines and sections agree with each other, and
 * a table-of-contents dataset with surahs, sections and surah-name lines for the full book but no
 * words or ayahs. Nothing mutable is shared, so each call gives the caller its own dataset, which
 * can be edited through findLine before createMushafDatabase stores it.
 */
#include "support/MushafDatabaseBuilder.h"

#include <QStringList>

namespace tarvilo::test {

namespace {

// One word of the sample pages. The last word of each ayah is its number sign, which has an id and
// position like a real word: 1:1 takes ids 1 to 5, and id 5 is the sign.
struct SampleWord {
    // Ids run from 1 to 102 without gaps, and the sample's lines refer to words by these ids, so
    // adding or removing a row means renumbering the line ranges too. The position starts again at
    // 1 in every ayah.
    qint64 id, surah, ayah, position;
    // Codes start again at U+FB51 with words 1, 37 and 78, the first words of pages 1, 2 and 3, so
    // a code identifies a word only together with its page. A word followed by a pause mark has
    // two code units, as word 42 does.
    const char16_t* glyphCode;
    const char16_t* text;
};

// One ayah of the sample, matched to its words by surah and ayah number rather than by word ids.
struct SampleAyah {
    // The words count leaves out the number sign, so it is one less than the ayah's rows in the
    // word table: 2:7 has 13 rows and a count of 12.
    qint64 id, surah, ayah, wordsCount;
    // Holds the whole ayah with its number at the end. It spells some vowel signs with other
    // characters than the word table, so joining the word texts does not reproduce this string.
    const char16_t* text;
};

// One surah's names and facts. Rows are written by position, and several neighbouring fields share
// a type, so a swapped pair of values would still compile.
struct SurahRow {
    qint64 number;
    const char16_t* nameArabic;
    const char16_t* nameSimple;
    const char16_t* nameComplex;
    // Place in the order of revelation, which is independent of the surah number: surah 96 has
    // order 1 and surah 110 has order 114.
    qint64 revelationOrder;
    const char16_t* revelationPlace;
    // Verses of the complete surah, such as 286 for surah 2. The sample dataset holds fewer ayahs
    // and has to lower this count itself.
    qint64 versesCount;
    // Whether a basmalah precedes the first ayah. It is false for surah 1, where the basmalah is
    // ayah 1 itself, and for surah 9, which has none.
    bool bismillahPre;
};

// One juz or hizb; both tables use this shape. The count, the two keys and the ranges describe the
// same ayahs in three ways, and nothing here checks them against each other, so an edit to one has
// to be carried to the others.
struct SectionRow {
    // The count equals the summed length of the ranges, both ends included: juz 1 covers 1:1-7 and
    // 2:1-141, which is 7 + 141 = 148.
    qint64 number, versesCount;
    // Written "surah:ayah", and equal to the start of the first range; the last key equals the end
    // of the last range.
    const char16_t* firstVerseKey;
    const char16_t* lastVerseKey;
    // One range for each surah touched, in ascending order. Long values are split over several
    // adjacent literals, which the compiler joins with nothing between them, so a break may fall
    // inside a range, as in "90:1-" followed by "20".
    const char16_t* ranges;
};

struct HeaderRow {
    // The surah comes last here, although the table is sorted by it; all three are plain integers,
    // so a wrong order would not be caught by the compiler.
    qint64 page, line, surah;
};

// Words 1 to 102: id, surah, ayah, position, glyph code, Uthmani text.
const SampleWord kSampleWords[] = {
    {1, 1, 1, 1, u"\uFB51", u"بِسْمِ"},
    {2, 1, 1, 2, u"\uFB52", u"ٱللَّهِ"},
    {3, 1, 1, 3, u"\uFB53", u"ٱلرَّحْمَـٰنِ"},
    {4, 1, 1, 4, u"\uFB54", u"ٱلرَّحِيمِ"},
    {5, 1, 1, 5, u"\uFB55", u"١"},
    {6, 1, 2, 1, u"\uFB56", u"ٱلْحَمْدُ"},
    {7, 1, 2, 2, u"\uFB57", u"لِلَّهِ"},
    {8, 1, 2, 3, u"\uFB58", u"رَبِّ"},
    {9, 1, 2, 4, u"\uFB59", u"ٱلْعَـٰلَمِينَ"},
    {10, 1, 2, 5, u"\uFB5A", u"٢"},
    {11, 1, 3, 1, u"\uFB5B", u"ٱلرَّحْمَـٰنِ"},
    {12, 1, 3, 2, u"\uFB5C", u"ٱلرَّحِيمِ"},
    {13, 1, 3, 3, u"\uFB5D", u"٣"},
    {14, 1, 4, 1, u"\uFB5E", u"مَـٰلِكِ"},
    {15, 1, 4, 2, u"\uFB5F", u"يَوْمِ"},
    {16, 1, 4, 3, u"\uFB60", u"ٱلدِّينِ"},
    {17, 1, 4, 4, u"\uFB61", u"٤"},
    {18, 1, 5, 1, u"\uFB62", u"إِيَّاكَ"},
    {19, 1, 5, 2, u"\uFB63", u"نَعْبُدُ"},
    {20, 1, 5, 3, u"\uFB64", u"وَإِيَّاكَ"},
    {21, 1, 5, 4, u"\uFB65", u"نَسْتَعِينُ"},
    {22, 1, 5, 5, u"\uFB66", u"٥"},
    {23, 1, 6, 1, u"\uFB67", u"ٱهْدِنَا"},
    {24, 1, 6, 2, u"\uFB68", u"ٱلصِّرَٰطَ"},
    {25, 1, 6, 3, u"\uFB69", u"ٱلْمُسْتَقِيمَ"},
    {26, 1, 6, 4, u"\uFB6A", u"٦"},
    {27, 1, 7, 1, u"\uFB6B", u"صِرَٰطَ"},
    {28, 1, 7, 2, u"\uFB6C", u"ٱلَّذِينَ"},
    {29, 1, 7, 3, u"\uFB6D", u"أَنْعَمْتَ"},
    {30, 1, 7, 4, u"\uFB6E", u"عَلَيْهِمْ"},
    {31, 1, 7, 5, u"\uFB6F", u"غَيْرِ"},
    {32, 1, 7, 6, u"\uFB70", u"ٱلْمَغْضُوبِ"},
    {33, 1, 7, 7, u"\uFB71", u"عَلَيْهِمْ"},
    {34, 1, 7, 8, u"\uFB72", u"وَلَا"},
    {35, 1, 7, 9, u"\uFB73", u"ٱلضَّآلِّينَ"},
    {36, 1, 7, 10, u"\uFB74", u"٧"},
    {37, 2, 1, 1, u"\uFB51", u"الٓمٓ"},
    {38, 2, 1, 2, u"\uFB52", u"١"},
    {39, 2, 2, 1, u"\uFB53", u"ذَٰلِكَ"},
    {40, 2, 2, 2, u"\uFB54", u"ٱلْكِتَـٰبُ"},
    {41, 2, 2, 3, u"\uFB55", u"لَا"},
    {42, 2, 2, 4, u"\uFB56\uFB57", u"رَيْبَ ۛ"},
    {43, 2, 2, 5, u"\uFB58\uFB59", u"فِيهِ ۛ"},
    {44, 2, 2, 6, u"\uFB5A", u"هُدًى"},
    {45, 2, 2, 7, u"\uFB5B", u"لِّلْمُتَّقِينَ"},
    {46, 2, 2, 8, u"\uFB5C", u"٢"},
    {47, 2, 3, 1, u"\uFB5D", u"ٱلَّذِينَ"},
    {48, 2, 3, 2, u"\uFB5E", u"يُؤْمِنُونَ"},
    {49, 2, 3, 3, u"\uFB5F", u"بِٱلْغَيْبِ"},
    {50, 2, 3, 4, u"\uFB60", u"وَيُقِيمُونَ"},
    {51, 2, 3, 5, u"\uFB61", u"ٱلصَّلَوٰةَ"},
    {52, 2, 3, 6, u"\uFB62", u"وَمِمَّا"},
    {53, 2, 3, 7, u"\uFB63", u"رَزَقْنَـٰهُمْ"},
    {54, 2, 3, 8, u"\uFB64", u"يُنفِقُونَ"},
    {55, 2, 3, 9, u"\uFB65", u"٣"},
    {56, 2, 4, 1, u"\uFB66", u"وَٱلَّذِينَ"},
    {57, 2, 4, 2, u"\uFB67", u"يُؤْمِنُونَ"},
    {58, 2, 4, 3, u"\uFB68", u"بِمَآ"},
    {59, 2, 4, 4, u"\uFB69", u"أُنزِلَ"},
    {60, 2, 4, 5, u"\uFB6A", u"إِلَيْكَ"},
    {61, 2, 4, 6, u"\uFB6B", u"وَمَآ"},
    {62, 2, 4, 7, u"\uFB6C", u"أُنزِلَ"},
    {63, 2, 4, 8, u"\uFB6D", u"مِن"},
    {64, 2, 4, 9, u"\uFB6E", u"قَبْلِكَ"},
    {65, 2, 4, 10, u"\uFB6F", u"وَبِٱلْـَٔاخِرَةِ"},
    {66, 2, 4, 11, u"\uFB70", u"هُمْ"},
    {67, 2, 4, 12, u"\uFB71", u"يُوقِنُونَ"},
    {68, 2, 4, 13, u"\uFB72", u"٤"},
    {69, 2, 5, 1, u"\uFB73", u"أُو۟لَـٰٓئِكَ"},
    {70, 2, 5, 2, u"\uFB74", u"عَلَىٰ"},
    {71, 2, 5, 3, u"\uFB75", u"هُدًى"},
    {72, 2, 5, 4, u"\uFB76", u"مِّن"},
    {73, 2, 5, 5, u"\uFB77\uFB78", u"رَّبِّهِمْ ۖ"},
    {74, 2, 5, 6, u"\uFB79", u"وَأُو۟لَـٰٓئِكَ"},
    {75, 2, 5, 7, u"\uFB7A", u"هُمُ"},
    {76, 2, 5, 8, u"\uFB7B", u"ٱلْمُفْلِحُونَ"},
    {77, 2, 5, 9, u"\uFB7C", u"٥"},
    {78, 2, 6, 1, u"\uFB51", u"إِنَّ"},
    {79, 2, 6, 2, u"\uFB52", u"ٱلَّذِينَ"},
    {80, 2, 6, 3, u"\uFB53", u"كَفَرُوا۟"},
    {81, 2, 6, 4, u"\uFB54", u"سَوَآءٌ"},
    {82, 2, 6, 5, u"\uFB55", u"عَلَيْهِمْ"},
    {83, 2, 6, 6, u"\uFB56", u"ءَأَنذَرْتَهُمْ"},
    {84, 2, 6, 7, u"\uFB57", u"أَمْ"},
    {85, 2, 6, 8, u"\uFB58", u"لَمْ"},
    {86, 2, 6, 9, u"\uFB59", u"تُنذِرْهُمْ"},
    {87, 2, 6, 10, u"\uFB5A", u"لَا"},
    {88, 2, 6, 11, u"\uFB5B", u"يُؤْمِنُونَ"},
    {89, 2, 6, 12, u"\uFB5C", u"٦"},
    {90, 2, 7, 1, u"\uFB5D", u"خَتَمَ"},
    {91, 2, 7, 2, u"\uFB5E", u"ٱللَّهُ"},
    {92, 2, 7, 3, u"\uFB5F", u"عَلَىٰ"},
    {93, 2, 7, 4, u"\uFB60", u"قُلُوبِهِمْ"},
    {94, 2, 7, 5, u"\uFB61", u"وَعَلَىٰ"},
    {95, 2, 7, 6, u"\uFB62\uFB63", u"سَمْعِهِمْ ۖ"},
    {96, 2, 7, 7, u"\uFB64", u"وَعَلَىٰٓ"},
    {97, 2, 7, 8, u"\uFB65", u"أَبْصَـٰرِهِمْ"},
    {98, 2, 7, 9, u"\uFB66\uFB67", u"غِشَـٰوَةٌ ۖ"},
    {99, 2, 7, 10, u"\uFB68", u"وَلَهُمْ"},
    {100, 2, 7, 11, u"\uFB69", u"عَذَابٌ"},
    {101, 2, 7, 12, u"\uFB6A", u"عَظِيمٌ"},
    {102, 2, 7, 13, u"\uFB6B", u"٧"},
};

// Ayahs 1:1 to 2:7: id, surah, ayah, words count, text.
const SampleAyah kSampleAyahs[] = {
    {1, 1, 1, 4, u"بِسۡمِ ٱللَّهِ ٱلرَّحۡمَٰنِ ٱلرَّحِيمِ ١"},
    {2, 1, 2, 4, u"ٱلۡحَمۡدُ لِلَّهِ رَبِّ ٱلۡعَٰلَمِينَ ٢"},
    {3, 1, 3, 2, u"ٱلرَّحۡمَٰنِ ٱلرَّحِيمِ ٣"},
    {4, 1, 4, 3, u"مَٰلِكِ يَوۡمِ ٱلدِّينِ ٤"},
    {5, 1, 5, 4, u"إِيَّاكَ نَعۡبُدُ وَإِيَّاكَ نَسۡتَعِينُ ٥"},
    {6, 1, 6, 3, u"ٱهۡدِنَا ٱلصِّرَٰطَ ٱلۡمُسۡتَقِيمَ ٦"},
    {7, 1, 7, 9, u"صِرَٰطَ ٱلَّذِينَ أَنۡعَمۡتَ عَلَيۡهِمۡ غَيۡرِ ٱلۡمَغۡضُوبِ عَلَيۡهِمۡ وَلَا ٱلضَّآلِّينَ ٧"},
    {8, 2, 1, 1, u"الٓمٓ ١"},
    {9, 2, 2, 7, u"ذَٰلِكَ ٱلۡكِتَٰبُ لَا رَيۡبَۛ فِيهِۛ هُدٗى لِّلۡمُتَّقِينَ ٢"},
    {10, 2, 3, 8, u"ٱلَّذِينَ يُؤۡمِنُونَ بِٱلۡغَيۡبِ وَيُقِيمُونَ ٱلصَّلَوٰةَ وَمِمَّا رَزَقۡنَٰهُمۡ يُنفِقُونَ ٣"},
    {11, 2, 4, 12, u"وَٱلَّذِينَ يُؤۡمِنُونَ بِمَآ أُنزِلَ إِلَيۡكَ وَمَآ أُنزِلَ مِن قَبۡلِكَ وَبِٱلۡأٓخِرَةِ هُمۡ يُوقِنُونَ ٤"},
    {12, 2, 5, 8, u"أُوْلَـٰٓئِكَ عَلَىٰ هُدٗى مِّن رَّبِّهِمۡۖ وَأُوْلَـٰٓئِكَ هُمُ ٱلۡمُفۡلِحُونَ ٥"},
    {13, 2, 6, 11, u"إِنَّ ٱلَّذِينَ كَفَرُواْ سَوَآءٌ عَلَيۡهِمۡ ءَأَنذَرۡتَهُمۡ أَمۡ لَمۡ تُنذِرۡهُمۡ لَا يُؤۡمِنُونَ ٦"},
    {14, 2, 7, 12, u"خَتَمَ ٱللَّهُ عَلَىٰ قُلُوبِهِمۡ وَعَلَىٰ سَمۡعِهِمۡۖ وَعَلَىٰٓ أَبۡصَٰرِهِمۡ غِشَٰوَةٞۖ وَلَهُمۡ عَذَابٌ عَظِيمٞ ٧"},
};

// The 114 surahs: number, Arabic name, simple name, complex name, revelation order and place, verses,
// basmalah.
const SurahRow kSurahs[] = {
    {1, u"الفاتحة", u"Al-Fatihah", u"Al-Fātiĥah", 5, u"makkah", 7, false},
    {2, u"البقرة", u"Al-Baqarah", u"Al-Baqarah", 87, u"madinah", 286, true},
    {3, u"آل عمران", u"Ali 'Imran", u"Āli `Imrān", 89, u"madinah", 200, true},
    {4, u"النساء", u"An-Nisa", u"An-Nisā", 92, u"madinah", 176, true},
    {5, u"المائدة", u"Al-Ma'idah", u"Al-Mā'idah", 112, u"madinah", 120, true},
    {6, u"الأنعام", u"Al-An'am", u"Al-'An`ām", 55, u"makkah", 165, true},
    {7, u"الأعراف", u"Al-A'raf", u"Al-'A`rāf", 39, u"makkah", 206, true},
    {8, u"الأنفال", u"Al-Anfal", u"Al-'Anfāl", 88, u"madinah", 75, true},
    {9, u"التوبة", u"At-Tawbah", u"At-Tawbah", 113, u"madinah", 129, false},
    {10, u"يونس", u"Yunus", u"Yūnus", 51, u"makkah", 109, true},
    {11, u"هود", u"Hud", u"Hūd", 52, u"makkah", 123, true},
    {12, u"يوسف", u"Yusuf", u"Yūsuf", 53, u"makkah", 111, true},
    {13, u"الرعد", u"Ar-Ra'd", u"Ar-Ra`d", 96, u"madinah", 43, true},
    {14, u"ابراهيم", u"Ibrahim", u"Ibrāhīm", 72, u"makkah", 52, true},
    {15, u"الحجر", u"Al-Hijr", u"Al-Ĥijr", 54, u"makkah", 99, true},
    {16, u"النحل", u"An-Nahl", u"An-Naĥl", 70, u"makkah", 128, true},
    {17, u"الإسراء", u"Al-Isra", u"Al-'Isrā", 50, u"makkah", 111, true},
    {18, u"الكهف", u"Al-Kahf", u"Al-Kahf", 69, u"makkah", 110, true},
    {19, u"مريم", u"Maryam", u"Maryam", 44, u"makkah", 98, true},
    {20, u"طه", u"Taha", u"Ţāhā", 45, u"makkah", 135, true},
    {21, u"الأنبياء", u"Al-Anbya", u"Al-'Anbyā", 73, u"makkah", 112, true},
    {22, u"الحج", u"Al-Hajj", u"Al-Ĥajj", 103, u"madinah", 78, true},
    {23, u"المؤمنون", u"Al-Mu'minun", u"Al-Mu'minūn", 74, u"makkah", 118, true},
    {24, u"النور", u"An-Nur", u"An-Nūr", 102, u"madinah", 64, true},
    {25, u"الفرقان", u"Al-Furqan", u"Al-Furqān", 42, u"makkah", 77, true},
    {26, u"الشعراء", u"Ash-Shu'ara", u"Ash-Shu`arā", 47, u"makkah", 227, true},
    {27, u"النمل", u"An-Naml", u"An-Naml", 48, u"makkah", 93, true},
    {28, u"القصص", u"Al-Qasas", u"Al-Qaşaş", 49, u"makkah", 88, true},
    {29, u"العنكبوت", u"Al-'Ankabut", u"Al-`Ankabūt", 85, u"makkah", 69, true},
    {30, u"الروم", u"Ar-Rum", u"Ar-Rūm", 84, u"makkah", 60, true},
    {31, u"لقمان", u"Luqman", u"Luqmān", 57, u"makkah", 34, true},
    {32, u"السجدة", u"As-Sajdah", u"As-Sajdah", 75, u"makkah", 30, true},
    {33, u"الأحزاب", u"Al-Ahzab", u"Al-'Aĥzāb", 90, u"madinah", 73, true},
    {34, u"سبإ", u"Saba", u"Saba", 58, u"makkah", 54, true},
    {35, u"فاطر", u"Fatir", u"Fāţir", 43, u"makkah", 45, true},
    {36, u"يس", u"Ya-Sin", u"Yā-Sīn", 41, u"makkah", 83, true},
    {37, u"الصافات", u"As-Saffat", u"Aş-Şāffāt", 56, u"makkah", 182, true},
    {38, u"ص", u"Sad", u"Şād", 38, u"makkah", 88, true},
    {39, u"الزمر", u"Az-Zumar", u"Az-Zumar", 59, u"makkah", 75, true},
    {40, u"غافر", u"Ghafir", u"Ghāfir", 60, u"makkah", 85, true},
    {41, u"فصلت", u"Fussilat", u"Fuşşilat", 61, u"makkah", 54, true},
    {42, u"الشورى", u"Ash-Shuraa", u"Ash-Shūraá", 62, u"makkah", 53, true},
    {43, u"الزخرف", u"Az-Zukhruf", u"Az-Zukhruf", 63, u"makkah", 89, true},
    {44, u"الدخان", u"Ad-Dukhan", u"Ad-Dukhān", 64, u"makkah", 59, true},
    {45, u"الجاثية", u"Al-Jathiyah", u"Al-Jāthiyah", 65, u"makkah", 37, true},
    {46, u"الأحقاف", u"Al-Ahqaf", u"Al-'Aĥqāf", 66, u"makkah", 35, true},
    {47, u"محمد", u"Muhammad", u"Muĥammad", 95, u"madinah", 38, true},
    {48, u"الفتح", u"Al-Fath", u"Al-Fatĥ", 111, u"madinah", 29, true},
    {49, u"الحجرات", u"Al-Hujurat", u"Al-Ĥujurāt", 106, u"madinah", 18, true},
    {50, u"ق", u"Qaf", u"Qāf", 34, u"makkah", 45, true},
    {51, u"الذاريات", u"Adh-Dhariyat", u"Adh-Dhāriyāt", 67, u"makkah", 60, true},
    {52, u"الطور", u"At-Tur", u"Aţ-Ţūr", 76, u"makkah", 49, true},
    {53, u"النجم", u"An-Najm", u"An-Najm", 23, u"makkah", 62, true},
    {54, u"القمر", u"Al-Qamar", u"Al-Qamar", 37, u"makkah", 55, true},
    {55, u"الرحمن", u"Ar-Rahman", u"Ar-Raĥmān", 97, u"madinah", 78, true},
    {56, u"الواقعة", u"Al-Waqi'ah", u"Al-Wāqi`ah", 46, u"makkah", 96, true},
    {57, u"الحديد", u"Al-Hadid", u"Al-Ĥadīd", 94, u"madinah", 29, true},
    {58, u"المجادلة", u"Al-Mujadila", u"Al-Mujādila", 105, u"madinah", 22, true},
    {59, u"الحشر", u"Al-Hashr", u"Al-Ĥashr", 101, u"madinah", 24, true},
    {60, u"الممتحنة", u"Al-Mumtahanah", u"Al-Mumtaĥanah", 91, u"madinah", 13, true},
    {61, u"الصف", u"As-Saf", u"Aş-Şaf", 109, u"madinah", 14, true},
    {62, u"الجمعة", u"Al-Jumu'ah", u"Al-Jumu`ah", 110, u"madinah", 11, true},
    {63, u"المنافقون", u"Al-Munafiqun", u"Al-Munāfiqūn", 104, u"madinah", 11, true},
    {64, u"التغابن", u"At-Taghabun", u"At-Taghābun", 108, u"madinah", 18, true},
    {65, u"الطلاق", u"At-Talaq", u"Aţ-Ţalāq", 99, u"madinah", 12, true},
    {66, u"التحريم", u"At-Tahrim", u"At-Taĥrīm", 107, u"madinah", 12, true},
    {67, u"الملك", u"Al-Mulk", u"Al-Mulk", 77, u"makkah", 30, true},
    {68, u"القلم", u"Al-Qalam", u"Al-Qalam", 2, u"makkah", 52, true},
    {69, u"الحاقة", u"Al-Haqqah", u"Al-Ĥāqqah", 78, u"makkah", 52, true},
    {70, u"المعارج", u"Al-Ma'arij", u"Al-Ma`ārij", 79, u"makkah", 44, true},
    {71, u"نوح", u"Nuh", u"Nūĥ", 71, u"makkah", 28, true},
    {72, u"الجن", u"Al-Jinn", u"Al-Jinn", 40, u"makkah", 28, true},
    {73, u"المزمل", u"Al-Muzzammil", u"Al-Muzzammil", 3, u"makkah", 20, true},
    {74, u"المدثر", u"Al-Muddaththir", u"Al-Muddaththir", 4, u"makkah", 56, true},
    {75, u"القيامة", u"Al-Qiyamah", u"Al-Qiyāmah", 31, u"makkah", 40, true},
    {76, u"الانسان", u"Al-Insan", u"Al-'Insān", 98, u"madinah", 31, true},
    {77, u"المرسلات", u"Al-Mursalat", u"Al-Mursalāt", 33, u"makkah", 50, true},
    {78, u"النبإ", u"An-Naba", u"An-Naba", 80, u"makkah", 40, true},
    {79, u"النازعات", u"An-Nazi'at", u"An-Nāzi`āt", 81, u"makkah", 46, true},
    {80, u"عبس", u"'Abasa", u"`Abasa", 24, u"makkah", 42, true},
    {81, u"التكوير", u"At-Takwir", u"At-Takwīr", 7, u"makkah", 29, true},
    {82, u"الإنفطار", u"Al-Infitar", u"Al-'Infiţār", 82, u"makkah", 19, true},
    {83, u"المطففين", u"Al-Mutaffifin", u"Al-Muţaffifīn", 86, u"makkah", 36, true},
    {84, u"الإنشقاق", u"Al-Inshiqaq", u"Al-'Inshiqāq", 83, u"makkah", 25, true},
    {85, u"البروج", u"Al-Buruj", u"Al-Burūj", 27, u"makkah", 22, true},
    {86, u"الطارق", u"At-Tariq", u"Aţ-Ţāriq", 36, u"makkah", 17, true},
    {87, u"الأعلى", u"Al-A'la", u"Al-'A`lá", 8, u"makkah", 19, true},
    {88, u"الغاشية", u"Al-Ghashiyah", u"Al-Ghāshiyah", 68, u"makkah", 26, true},
    {89, u"الفجر", u"Al-Fajr", u"Al-Fajr", 10, u"makkah", 30, true},
    {90, u"البلد", u"Al-Balad", u"Al-Balad", 35, u"makkah", 20, true},
    {91, u"الشمس", u"Ash-Shams", u"Ash-Shams", 26, u"makkah", 15, true},
    {92, u"الليل", u"Al-Layl", u"Al-Layl", 9, u"makkah", 21, true},
    {93, u"الضحى", u"Ad-Duhaa", u"Ađ-Đuĥaá", 11, u"makkah", 11, true},
    {94, u"الشرح", u"Ash-Sharh", u"Ash-Sharĥ", 12, u"makkah", 8, true},
    {95, u"التين", u"At-Tin", u"At-Tīn", 28, u"makkah", 8, true},
    {96, u"العلق", u"Al-'Alaq", u"Al-`Alaq", 1, u"makkah", 19, true},
    {97, u"القدر", u"Al-Qadr", u"Al-Qadr", 25, u"makkah", 5, true},
    {98, u"البينة", u"Al-Bayyinah", u"Al-Bayyinah", 100, u"madinah", 8, true},
    {99, u"الزلزلة", u"Az-Zalzalah", u"Az-Zalzalah", 93, u"madinah", 8, true},
    {100, u"العاديات", u"Al-'Adiyat", u"Al-`Ādiyāt", 14, u"makkah", 11, true},
    {101, u"القارعة", u"Al-Qari'ah", u"Al-Qāri`ah", 30, u"makkah", 11, true},
    {102, u"التكاثر", u"At-Takathur", u"At-Takāthur", 16, u"makkah", 8, true},
    {103, u"العصر", u"Al-'Asr", u"Al-`Aşr", 13, u"makkah", 3, true},
    {104, u"الهمزة", u"Al-Humazah", u"Al-Humazah", 32, u"makkah", 9, true},
    {105, u"الفيل", u"Al-Fil", u"Al-Fīl", 19, u"makkah", 5, true},
    {106, u"قريش", u"Quraysh", u"Quraysh", 29, u"makkah", 4, true},
    {107, u"الماعون", u"Al-Ma'un", u"Al-Mā`ūn", 17, u"makkah", 7, true},
    {108, u"الكوثر", u"Al-Kawthar", u"Al-Kawthar", 15, u"makkah", 3, true},
    {109, u"الكافرون", u"Al-Kafirun", u"Al-Kāfirūn", 18, u"makkah", 6, true},
    {110, u"النصر", u"An-Nasr", u"An-Naşr", 114, u"madinah", 3, true},
    {111, u"المسد", u"Al-Masad", u"Al-Masad", 6, u"makkah", 5, true},
    {112, u"الإخلاص", u"Al-Ikhlas", u"Al-'Ikhlāş", 22, u"makkah", 4, true},
    {113, u"الفلق", u"Al-Falaq", u"Al-Falaq", 20, u"makkah", 5, true},
    {114, u"الناس", u"An-Nas", u"An-Nās", 21, u"makkah", 6, true},
};

// number, verses count, first and last verse key, ranges as "surah:first-last" joined by ",".
const SectionRow kJuz[] = {
    {1, 148, u"1:1", u"2:141", u"1:1-7,2:1-141"},
    {2, 111, u"2:142", u"2:252", u"2:142-252"},
    {3, 126, u"2:253", u"3:92", u"2:253-286,3:1-92"},
    {4, 131, u"3:93", u"4:23", u"3:93-200,4:1-23"},
    {5, 124, u"4:24", u"4:147", u"4:24-147"},
    {6, 110, u"4:148", u"5:81", u"4:148-176,5:1-81"},
    {7, 149, u"5:82", u"6:110", u"5:82-120,6:1-110"},
    {8, 142, u"6:111", u"7:87", u"6:111-165,7:1-87"},
    {9, 159, u"7:88", u"8:40", u"7:88-206,8:1-40"},
    {10, 127, u"8:41", u"9:92", u"8:41-75,9:1-92"},
    {11, 151, u"9:93", u"11:5", u"9:93-129,10:1-109,11:1-5"},
    {12, 170, u"11:6", u"12:52", u"11:6-123,12:1-52"},
    {13, 154, u"12:53", u"14:52", u"12:53-111,13:1-43,14:1-52"},
    {14, 227, u"15:1", u"16:128", u"15:1-99,16:1-128"},
    {15, 185, u"17:1", u"18:74", u"17:1-111,18:1-74"},
    {16, 269, u"18:75", u"20:135", u"18:75-110,19:1-98,20:1-135"},
    {17, 190, u"21:1", u"22:78", u"21:1-112,22:1-78"},
    {18, 202, u"23:1", u"25:20", u"23:1-118,24:1-64,25:1-20"},
    {19, 339, u"25:21", u"27:55", u"25:21-77,26:1-227,27:1-55"},
    {20, 171, u"27:56", u"29:45", u"27:56-93,28:1-88,29:1-45"},
    {21, 178, u"29:46", u"33:30", u"29:46-69,30:1-60,31:1-34,32:1-30,33:1-30"},
    {22, 169, u"33:31", u"36:27", u"33:31-73,34:1-54,35:1-45,36:1-27"},
    {23, 357, u"36:28", u"39:31", u"36:28-83,37:1-182,38:1-88,39:1-31"},
    {24, 175, u"39:32", u"41:46", u"39:32-75,40:1-85,41:1-46"},
    {25, 246, u"41:47", u"45:37", u"41:47-54,42:1-53,43:1-89,44:1-59,45:1-37"},
    {26, 195, u"46:1", u"51:30", u"46:1-35,47:1-38,48:1-29,49:1-18,50:1-45,51:1-30"},
    {27, 399, u"51:31", u"57:29", u"51:31-60,52:1-49,53:1-62,54:1-55,55:1-78,56:1-96,57:1-29"},
    {28, 137, u"58:1", u"66:12", u"58:1-22,59:1-24,60:1-13,61:1-14,62:1-11,63:1-11,64:1-18,65:1-12,66:1-12"},
    {29, 431, u"67:1", u"77:50",
     u"67:1-30,68:1-52,69:1-52,70:1-44,71:1-28,72:1-28,73:1-20,74:1-56,75:1-40,76:1-31,77:1-50"},
    {30, 564, u"78:1", u"114:6",
     u"78:1-40,79:1-46,80:1-42,81:1-29,82:1-19,83:1-36,84:1-25,85:1-22,86:1-17,87:1-19,88:1-26,89:1-30,90:1-"
     u"20,91:1-15,92:1-21,93:1-11,94:1-8,95:1-8,96:1-19,97:1-5,98:1-8,99:1-8,100:1-11,101:1-11,102:1-8,103:1-"
     u"3,104:1-9,105:1-5,106:1-4,107:1-7,108:1-3,109:1-6,110:1-3,111:1-5,112:1-4,113:1-5,114:1-6"},
};

// number, verses count, first and last verse key, ranges as "surah:first-last" joined by ",".
const SectionRow kHizb[] = {
    {1, 81, u"1:1", u"2:74", u"1:1-7,2:1-74"},
    {2, 67, u"2:75", u"2:141", u"2:75-141"},
    {3, 61, u"2:142", u"2:202", u"2:142-202"},
    {4, 50, u"2:203", u"2:252", u"2:203-252"},
    {5, 48, u"2:253", u"3:14", u"2:253-286,3:1-14"},
    {6, 78, u"3:15", u"3:92", u"3:15-92"},
    {7, 78, u"3:93", u"3:170", u"3:93-170"},
    {8, 53, u"3:171", u"4:23", u"3:171-200,4:1-23"},
    {9, 64, u"4:24", u"4:87", u"4:24-87"},
    {10, 60, u"4:88", u"4:147", u"4:88-147"},
    {11, 55, u"4:148", u"5:26", u"4:148-176,5:1-26"},
    {12, 55, u"5:27", u"5:81", u"5:27-81"},
    {13, 74, u"5:82", u"6:35", u"5:82-120,6:1-35"},
    {14, 75, u"6:36", u"6:110", u"6:36-110"},
    {15, 55, u"6:111", u"6:165", u"6:111-165"},
    {16, 87, u"7:1", u"7:87", u"7:1-87"},
    {17, 83, u"7:88", u"7:170", u"7:88-170"},
    {18, 76, u"7:171", u"8:40", u"7:171-206,8:1-40"},
    {19, 68, u"8:41", u"9:33", u"8:41-75,9:1-33"},
    {20, 59, u"9:34", u"9:92", u"9:34-92"},
    {21, 62, u"9:93", u"10:25", u"9:93-129,10:1-25"},
    {22, 89, u"10:26", u"11:5", u"10:26-109,11:1-5"},
    {23, 78, u"11:6", u"11:83", u"11:6-83"},
    {24, 92, u"11:84", u"12:52", u"11:84-123,12:1-52"},
    {25, 77, u"12:53", u"13:18", u"12:53-111,13:1-18"},
    {26, 77, u"13:19", u"14:52", u"13:19-43,14:1-52"},
    {27, 149, u"15:1", u"16:50", u"15:1-99,16:1-50"},
    {28, 78, u"16:51", u"16:128", u"16:51-128"},
    {29, 98, u"17:1", u"17:98", u"17:1-98"},
    {30, 87, u"17:99", u"18:74", u"17:99-111,18:1-74"},
    {31, 134, u"18:75", u"19:98", u"18:75-110,19:1-98"},
    {32, 135, u"20:1", u"20:135", u"20:1-135"},
    {33, 112, u"21:1", u"21:112", u"21:1-112"},
    {34, 78, u"22:1", u"22:78", u"22:1-78"},
    {35, 138, u"23:1", u"24:20", u"23:1-118,24:1-20"},
    {36, 64, u"24:21", u"25:20", u"24:21-64,25:1-20"},
    {37, 167, u"25:21", u"26:110", u"25:21-77,26:1-110"},
    {38, 172, u"26:111", u"27:55", u"26:111-227,27:1-55"},
    {39, 88, u"27:56", u"28:50", u"27:56-93,28:1-50"},
    {40, 83, u"28:51", u"29:45", u"28:51-88,29:1-45"},
    {41, 105, u"29:46", u"31:21", u"29:46-69,30:1-60,31:1-21"},
    {42, 73, u"31:22", u"33:30", u"31:22-34,32:1-30,33:1-30"},
    {43, 66, u"33:31", u"34:23", u"33:31-73,34:1-23"},
    {44, 103, u"34:24", u"36:27", u"34:24-54,35:1-45,36:1-27"},
    {45, 200, u"36:28", u"37:144", u"36:28-83,37:1-144"},
    {46, 157, u"37:145", u"39:31", u"37:145-182,38:1-88,39:1-31"},
    {47, 84, u"39:32", u"40:40", u"39:32-75,40:1-40"},
    {48, 91, u"40:41", u"41:46", u"40:41-85,41:1-46"},
    {49, 84, u"41:47", u"43:23", u"41:47-54,42:1-53,43:1-23"},
    {50, 162, u"43:24", u"45:37", u"43:24-89,44:1-59,45:1-37"},
    {51, 90, u"46:1", u"48:17", u"46:1-35,47:1-38,48:1-17"},
    {52, 105, u"48:18", u"51:30", u"48:18-29,49:1-18,50:1-45,51:1-30"},
    {53, 196, u"51:31", u"54:55", u"51:31-60,52:1-49,53:1-62,54:1-55"},
    {54, 203, u"55:1", u"57:29", u"55:1-78,56:1-96,57:1-29"},
    {55, 73, u"58:1", u"61:14", u"58:1-22,59:1-24,60:1-13,61:1-14"},
    {56, 64, u"62:1", u"66:12", u"62:1-11,63:1-11,64:1-18,65:1-12,66:1-12"},
    {57, 206, u"67:1", u"71:28", u"67:1-30,68:1-52,69:1-52,70:1-44,71:1-28"},
    {58, 225, u"72:1", u"77:50", u"72:1-28,73:1-20,74:1-56,75:1-40,76:1-31,77:1-50"},
    {59, 276, u"78:1", u"86:17", u"78:1-40,79:1-46,80:1-42,81:1-29,82:1-19,83:1-36,84:1-25,85:1-22,86:1-17"},
    {60, 288, u"87:1", u"114:6",
     u"87:1-19,88:1-26,89:1-30,90:1-20,91:1-15,92:1-21,93:1-11,94:1-8,95:1-8,96:1-19,97:1-5,98:1-8,99:1-8,"
     u"100:1-11,101:1-11,102:1-8,103:1-3,104:1-9,105:1-5,106:1-4,107:1-7,108:1-3,109:1-6,110:1-3,111:1-5,112:"
     u"1-4,113:1-5,114:1-6"},
};

// The surah-name line of every surah: page, line, surah.
const HeaderRow kHeaders[] = {
    {1, 1, 1},     {2, 1, 2},     {50, 1, 3},     {76, 15, 4},    {106, 6, 5},   {128, 1, 6},
    {151, 1, 7},   {177, 1, 8},   {187, 1, 9},    {207, 15, 10},  {221, 7, 11},  {235, 9, 12},
    {249, 1, 13},  {255, 3, 14},  {262, 1, 15},   {267, 7, 16},   {282, 1, 17},  {293, 10, 18},
    {305, 1, 19},  {312, 5, 20},  {322, 1, 21},   {331, 15, 22},  {341, 15, 23}, {349, 15, 24},
    {359, 11, 25}, {366, 15, 26}, {376, 15, 27},  {385, 8, 28},   {396, 8, 29},  {404, 10, 30},
    {411, 1, 31},  {414, 15, 32}, {417, 15, 33},  {428, 1, 34},   {434, 8, 35},  {440, 4, 36},
    {445, 15, 37}, {452, 15, 38}, {458, 4, 39},   {467, 3, 40},   {477, 1, 41},  {483, 1, 42},
    {489, 5, 43},  {496, 1, 44},  {498, 15, 45},  {502, 7, 46},   {506, 15, 47}, {511, 1, 48},
    {515, 7, 49},  {518, 1, 50},  {520, 12, 51},  {523, 8, 52},   {525, 15, 53}, {528, 9, 54},
    {531, 5, 55},  {534, 7, 56},  {537, 11, 57},  {542, 1, 58},   {545, 7, 59},  {548, 15, 60},
    {551, 7, 61},  {553, 1, 62},  {554, 7, 63},   {555, 15, 64},  {557, 15, 65}, {560, 1, 66},
    {562, 1, 67},  {564, 6, 68},  {566, 9, 69},   {568, 9, 70},   {570, 5, 71},  {572, 1, 72},
    {574, 1, 73},  {575, 8, 74},  {577, 6, 75},   {578, 9, 76},   {580, 7, 77},  {582, 1, 78},
    {583, 8, 79},  {584, 15, 80}, {586, 1, 81},   {586, 15, 82},  {587, 11, 83}, {589, 2, 84},
    {590, 1, 85},  {590, 15, 86}, {591, 8, 87},   {592, 3, 88},   {593, 1, 89},  {594, 4, 90},
    {594, 15, 91}, {595, 9, 92},  {596, 4, 93},   {596, 11, 94},  {597, 1, 95},  {597, 7, 96},
    {598, 1, 97},  {598, 6, 98},  {599, 3, 99},   {599, 10, 100}, {600, 2, 101}, {600, 10, 102},
    {601, 1, 103}, {601, 5, 104}, {601, 11, 105}, {602, 1, 106},  {602, 6, 107}, {602, 12, 108},
    {603, 1, 109}, {603, 6, 110}, {603, 11, 111}, {604, 1, 112},  {604, 5, 113}, {604, 10, 114},
};

// Reads up to the terminating zero, so the argument must be a terminated string like the literals
// in the tables. The result owns a copy of the characters.
QString text(const char16_t* value) {
    return QString::fromUtf16(value);
}

// Shared by both datasets, so the verses count is always the full one from the table; a caller
// that wants a shortened surah changes it afterwards.
MushafSurah surahFromRow(const SurahRow& row) {
    // The values are matched to the members of MushafSurah by position. The three names are all
    // strings, so reordering them there or here would mix them up without an error.
    return {row.number,          text(row.nameArabic),      text(row.nameSimple), text(row.nameComplex),
            row.revelationOrder, text(row.revelationPlace), row.versesCount,      row.bismillahPre};
}

// Ranges are written "surah:first-last" joined by ",".
MushafSection sectionFromRow(const SectionRow& row) {
    // The count and keys are copied from the row, not worked out from the ranges; only the ranges
    // start empty and are filled below.
    MushafSection section{row.number, row.versesCount, text(row.firstVerseKey), text(row.lastVerseKey), {}};
    // The list returned by split lives until the loop ends and owns its parts, so the temporary
    // string it was cut from may go earlier. "1:1-7,2:1-141" gives two parts, "1:1-7" and
    // "2:1-141".
    for (const QString& range : text(row.ranges).split(u',')) {
        const QStringList surahAndAyahs = range.split(u':');
        // Both separators must be present, because at() requires a valid index. A range of a
        // single ayah therefore still needs both ends, written like "2:5-5".
        const QStringList ayahs = surahAndAyahs.at(1).split(u'-');
        // "2:142-252" becomes {2, 142, 252}. A part that is not a number would turn into 0 without
        // any error, so a typing mistake in a table shows up only as a wrong range.
        section.ranges.push_back(
            {surahAndAyahs.at(0).toLongLong(), ayahs.at(0).toLongLong(), ayahs.at(1).toLongLong()});
    }
    return section;
}

// Common maker of all lines. The word range is optional and left out for surah names and the
// basmalah, which have no words from the word table; the surah is given just for surah-name lines.
MushafLine line(qint64 page, qint64 number, MushafLineType type, bool centered, std::optional<qint64> surah,
                std::optional<qint64> first = std::nullopt, std::optional<qint64> last = std::nullopt) {
    // The final empty braces leave the last member of MushafLine without content; the others are
    // filled by position, with first and last side by side and of the same type.
    return {page, number, type, centered, surah, first, last, {}};
}

// A line of Quran text, given by the ids of its first and last word, both included. It carries no
// surah number, since that follows from the words.
MushafLine ayahLine(qint64 page, qint64 number, bool centered, qint64 first, qint64 last) {
    return line(page, number, MushafLineType::ayah, centered, std::nullopt, first, last);
}

} // namespace

// Builds the three-page sample: surah 1 on page 1, ayahs 2:1 to 2:5 on page 2, and 2:6 to 2:7 on
// page 3. The parts refer to each other by word id and verse key, so they have to be changed
// together.
MushafDataset sampleMushafDataset() {
    MushafDataset dataset;
    // The table is sorted by surah number from 1, so indexes 0 and 1 are surahs 1 and 2.
    dataset.surahs = {surahFromRow(kSurahs[0]), surahFromRow(kSurahs[1])};
    // The table says 286 verses, but the sample stops at 2:7. Without this the surah would claim
    // ayahs that the dataset does not hold.
    dataset.surahs[1].versesCount = 7;
    for (const SampleWord& word : kSampleWords) {
        // The fifth value is the word's key, "surah:ayah:position"; for word 102 it is "2:7:13".
        // It is derived from the same three numbers, so it cannot disagree with them.
        dataset.words.push_back({word.id, word.surah, word.ayah, word.position,
                                 QStringLiteral("%1:%2:%3").arg(word.surah).arg(word.ayah).arg(word.position),
                                 text(word.glyphCode), text(word.text)});
    }
    for (const SampleAyah& ayah : kSampleAyahs) {
        // The key is built as "surah:ayah", the form that the juz and hizb below use for their
        // first and last verse. The last member stays empty, as the ayah table has no value for
        // it.
        dataset.ayahs.push_back({ayah.id,
                                 ayah.surah,
                                 ayah.ayah,
                                 QStringLiteral("%1:%2").arg(ayah.surah).arg(ayah.ayah),
                                 ayah.wordsCount,
                                 text(ayah.text),
                                 {}});
    }
    // The word ranges follow each other without gap or overlap from 1 to 102, across page ends
    // too: page 1 ends with 36, page 2 starts with 37. A line may break inside an ayah: words 18
    // to 23 are all of 1:5 plus the first word of 1:6. Pages 1 and 2 are centred and page 3 is
    // not, so both settings occur. Surah 1 has no basmalah line, because words 1 to 5 already
    // contain it.
    dataset.lines = {
        line(1, 1, MushafLineType::surahName, true, 1),
        ayahLine(1, 2, true, 1, 5),
        ayahLine(1, 3, true, 6, 10),
        ayahLine(1, 4, true, 11, 17),
        ayahLine(1, 5, true, 18, 23),
        ayahLine(1, 6, true, 24, 29),
        ayahLine(1, 7, true, 30, 33),
        ayahLine(1, 8, true, 34, 36),
        line(2, 1, MushafLineType::surahName, true, 2),
        line(2, 2, MushafLineType::basmallah, true, std::nullopt),
        ayahLine(2, 3, true, 37, 44),
        ayahLine(2, 4, true, 45, 51),
        ayahLine(2, 5, true, 52, 59),
        ayahLine(2, 6, true, 60, 68),
        ayahLine(2, 7, true, 69, 74),
        ayahLine(2, 8, true, 75, 77),
        ayahLine(3, 1, false, 78, 86),
        ayahLine(3, 2, false, 87, 96),
        ayahLine(3, 3, false, 97, 102),
    };
    // One juz spans the whole sample: 7 ayahs of surah 1 and 7 of surah 2 make 14. The full table
    // ends juz 1 at 2:141 instead.
    dataset.juz = {{1, 14, QStringLiteral("1:1"), QStringLiteral("2:7"), {{1, 1, 7}, {2, 1, 7}}}};
    // The sample is cut into two hizbs of 7 + 5 = 12 and 2 ayahs, which together give the 14 of
    // the juz. The second starts at 2:6, whose first word is 78, so the hizb changes exactly where
    // page 3 begins. The full table ends hizb 1 at 2:74 instead.
    dataset.hizb = {{1, 12, QStringLiteral("1:1"), QStringLiteral("2:5"), {{1, 1, 7}, {2, 1, 5}}},
                    {2, 2, QStringLiteral("2:6"), QStringLiteral("2:7"), {{2, 6, 7}}}};
    return dataset;
}

// Seven source records with distinct keys and checksums, so records that get mixed up can be told
// apart. The values are literals: no file is opened and no checksum is calculated, and repeated
// calls give equal records.
std::vector<MushafSourceRecord> sampleMushafSources() {
    // A fixed UTC moment rather than the current time keeps results repeatable. It ends in 250
    // milliseconds, so storage that kept whole seconds would give back a different value.
    const QDateTime importedAt = QDateTime::fromMSecsSinceEpoch(1714558830250, Qt::UTC);
    // Captures the import time by reference, so all records share one moment; the lambda is used
    // only while that local exists. QLatin1String limits these texts to Latin-1, which the plain
    // ASCII literals meet.
    const auto record = [&](const char* key, const char* resource, const char* fileName, const char* md5) {
        return MushafSourceRecord{QLatin1String(key), QLatin1String(resource), QLatin1String(fileName),
                                  QLatin1String(md5), importedAt};
    };
    // Only the layout record has a resource name that differs from its file name, so it is the one
    // that would reveal the two fields being exchanged.
    return {
        record("layout", "Quran Complex V1 ( 1405 print )", "qpc-v1-15-lines.db",
               "0123456789abcdef0123456789abcdef"),
        record("glyph_codes", "qpc-v1-glyph-codes-wbw.json", "qpc-v1-glyph-codes-wbw.json",
               "11111111111111111111111111111111"),
        record("uthmani", "uthmani.json", "uthmani.json", "22222222222222222222222222222222"),
        record("ayah_metadata", "quran-metadata-ayah.json", "quran-metadata-ayah.json",
               "33333333333333333333333333333333"),
        record("juz_metadata", "quran-metadata-juz.json", "quran-metadata-juz.json",
               "44444444444444444444444444444444"),
        record("hizb_metadata", "quran-metadata-hizb.json", "quran-metadata-hizb.json",
               "55555555555555555555555555555555"),
        record("surah_names", "quran-metadata-surah-name.json", "quran-metadata-surah-name.json",
               "66666666666666666666666666666666"),
    };
}

// Gives the surahs in table order, so surah n is at index n - 1. Their verse counts are the
// complete ones, and surah 2 has 286 here against 7 in the sample dataset.
std::vector<MushafSurah> allMushafSurahs() {
    std::vector<MushafSurah> surahs;
    for (const SurahRow& row : kSurahs) {
        surahs.push_back(surahFromRow(row));
    }
    return surahs;
}

// Builds what a table of contents needs for the full book. Words and ayahs stay empty, and the
// lines are surah names alone, so this dataset cannot supply the text of a page.
MushafDataset tableOfContentsDataset() {
    MushafDataset dataset;
    dataset.surahs = allMushafSurahs();
    // Each juz keeps all its ranges, one per surah: juz 30 is parsed into 37 of them, for surahs
    // 78 to 114.
    for (const SectionRow& row : kJuz) {
        dataset.juz.push_back(sectionFromRow(row));
    }
    // Juz n consists of hizbs 2n - 1 and 2n, and the counts in the two tables agree: hizbs 1 and 2
    // have 81 + 67 = 148 ayahs, the count of juz 1. An edit to one table has to preserve this.
    for (const SectionRow& row : kHizb) {
        dataset.hizb.push_back(sectionFromRow(row));
    }
    // The page and line numbers are those of the full book, so they have large gaps: surah 2 is on
    // page 2 and surah 3 on page 50. Code reading these lines cannot take an index for a page
    // number.
    for (const HeaderRow& row : kHeaders) {
        dataset.lines.push_back(line(row.page, row.line, MushafLineType::surahName, true, row.surah));
    }
    return dataset;
}

// Searches the lines in order and gives a pointer into the dataset itself, so a test can change a
// line in place before storing it. The pointer is valid only while the dataset lives and its lines
// are not added to, removed or replaced. Inside this function the parameter named line hides the
// helper function of that name.
MushafLine* findLine(MushafDataset& dataset, qint64 page, qint64 line) {
    for (MushafLine& candidate : dataset.lines) {
        // Both numbers must match, because line numbers start again on every page. If two lines
        // had the same page and number, the first would be returned.
        if (candidate.pageNumber == page && candidate.lineNumber == line) {
            return &candidate;
        }
    }
    return nullptr;
}

// Writes a dataset and its source records to the database at the path and hands back the store
// that wrote them. Both arguments are read-only here, so edits to the dataset, such as those made
// through findLine, belong before this call.
std::shared_ptr<SQLiteMushafStore> createMushafDatabase(const QString& path, const MushafDataset& dataset,
                                                        const std::vector<MushafSourceRecord>& sources) {
    // The store is held by a shared pointer, so the caller can pass it on to several users, and it
    // is destroyed when the last of them lets go.
    auto store = std::make_shared<SQLiteMushafStore>(path, false);
    // The dataset and its sources go in through a single call, after the store has been
    // constructed on the path and before anyone else can reach it.
    store->replaceAll(dataset, sources);
    return store;
}

} // namespace tarvilo::test
