/*
 * Turns an HTML fragment into rich-text blocks in two stages. `tokenize` cuts the UTF-32 input
 * into text, opening and closing tokens, and `Builder` takes them in order, gathering styled runs
 * until a block boundary turns them into a paragraph, heading, quote or list item. Malformed
 * markup raises no error: a "<" that starts no tag stays text, and unknown tags are dropped while
 * their text is kept. Tokens hold views into the input, which must outlive them, and `finish` must
 * come last because it emits what is still pending.
 */
#include "data/surahinfo/SurahInfoHTML.h"

#include <QChar>
#include <QStringList>
#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace tarvilo {

namespace {

using Text = std::u32string;
using TextView = std::u32string_view;

QString toQString(TextView text) {
    return QString::fromUcs4(text.data(), static_cast<qsizetype>(text.size()));
}

bool isUnicodeSpace(char32_t c) {
    return QChar::isSpace(c);
}

// ---- Entities ----

std::optional<char32_t> namedEntity(TextView name) {
    // Names are compared exactly, case included, so "&AMP;" is not decoded and stays as written.
    static const std::array<std::pair<TextView, char32_t>, 13> entities{{
        {U"amp", U'&'},
        {U"lt", U'<'},
        {U"gt", U'>'},
        {U"quot", U'"'},
        {U"apos", U'\''},
        {U"nbsp", U'\u00A0'},
        {U"ndash", U'\u2013'},
        {U"mdash", U'\u2014'},
        {U"hellip", U'\u2026'},
        {U"lsquo", U'\u2018'},
        {U"rsquo", U'\u2019'},
        {U"ldquo", U'\u201C'},
        {U"rdquo", U'\u201D'},
    }};
    for (const auto& [entity, character] : entities) {
        if (entity == name) {
            return character;
        }
    }
    return std::nullopt;
}

// Digits only, within 32 bits.
std::optional<quint32> unsignedNumber(TextView digits, int base) {
    if (digits.empty()) {
        return std::nullopt;
    }
    quint64 value = 0;
    for (const char32_t c : digits) {
        int digit = -1;
        if (c >= U'0' && c <= U'9') {
            digit = int(c - U'0');
        } else if (base == 16 && c >= U'a' && c <= U'f') {
            digit = int(c - U'a') + 10;
        } else if (base == 16 && c >= U'A' && c <= U'F') {
            digit = int(c - U'A') + 10;
        }
        // Refuses signs and spaces as well as digits too large for the base, such as "a" in base
        // 10.
        if (digit < 0 || digit >= base) {
            return std::nullopt;
        }
        value = value * quint64(base) + quint64(digit);
        // Tested after each digit: the value before the step fits 32 bits, so times 16 plus a
        // digit cannot overflow 64 bits, however long the number is.
        if (value > 0xFFFFFFFFull) {
            return std::nullopt;
        }
    }
    return quint32(value);
}

std::optional<char32_t> decodeEntity(TextView name) {
    if (name.empty() || name.front() != U'#') {
        return namedEntity(name);
    }
    TextView rest = name.substr(1);
    if (rest.empty()) {
        return std::nullopt;
    }
    std::optional<quint32> value;
    // "#x41" is read in base 16 as 4 * 16 + 1 = 65, the letter A; "#65" gives the same in base 10.
    // A lone "#x" leaves no digits and is refused.
    if (rest.front() == U'x' || rest.front() == U'X') {
        value = unsignedNumber(rest.substr(1), 16);
    } else {
        value = unsignedNumber(rest, 10);
    }
    // Surrogates and values past U+10FFFF are not characters, so such a reference stays in the
    // text undecoded.
    if (!value || (*value >= 0xD800 && *value <= 0xDFFF) || *value >= 0x110000) {
        return std::nullopt;
    }
    return char32_t(*value);
}

// Each "&" looks at most 12 characters ahead, so decoding is linear.
Text decodeEntities(TextView text) {
    if (text.find(U'&') == TextView::npos) {
        return Text(text);
    }
    Text result;
    result.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const char32_t c = text[i];
        if (c != U'&') {
            result.push_back(c);
            ++i;
            continue;
        }
        // `end` counts from the character after "&", so it is also the length of the name. For
        // "&amp;" it is 3, and the step of `end + 2` passes all five characters. What was decoded
        // is not read again: "&amp;lt;" gives "&lt;".
        const std::size_t end = text.substr(i + 1, 12).find(U';');
        if (end != TextView::npos) {
            if (const std::optional<char32_t> decoded = decodeEntity(text.substr(i + 1, end))) {
                result.push_back(*decoded);
                i += end + 2;
                continue;
            }
        }
        // Only the "&" itself is passed, so an entity that begins inside the stretch just tried is
        // still found: "&x&lt;" gives "&x<".
        result.push_back(U'&');
        ++i;
    }
    return result;
}

// ---- Tokens ----

struct Token {
    enum class Kind { text, open, close };
    Kind kind;
    /// The decoded text of a text token, or the lower-case tag name.
    QString text;
    /// The raw text after an opening tag's name.
    TextView attributes;
};

/// Positions found ahead of the scan, computed once per fragment in one backward pass each, so that no
/// search starts again from every "<".
class Lookahead {
public:
    explicit Lookahead(TextView input) : size_(input.size()) {
        // A QString holds fewer than 2^31 characters, so 32-bit positions suffice.
        const auto n = static_cast<quint32>(input.size());
        // One slot more than there are characters, so that a search may start just past the last
        // one; the value n stands for "none".
        tagEnd_.assign(n + 1, n);
        nextGreater_.assign(n + 1, n);
        nextCommentEnd_.assign(n + 1, n);
        // The first ">" outside quotes at or after p when the scan arrives at p in each quote state (outside,
        // inside "...", inside '...'); only the state outside quotes is kept per position.
        quint32 outside = n;
        quint32 inDouble = n;
        quint32 inSingle = n;
        // Each state's answer at p follows from the answers at p + 1, with a quote swapping
        // states. In `<a b=">">` the ">" at 8 is the first answer outside quotes. The quote at 7
        // hands that 8 to the state inside quotes, the ">" at 6 leaves it alone, and the quote at
        // 5 hands it back outside. The tag therefore ends at 8, not at 6.
        for (quint32 p = n; p-- > 0;) {
            const char32_t c = input[p];
            // Kept because `outside` is overwritten first, while the two quoted states need its
            // value from p + 1.
            const quint32 nextOutside = outside;
            outside = c == U'>' ? p : c == U'"' ? inDouble : c == U'\'' ? inSingle : nextOutside;
            inDouble = c == U'"' ? nextOutside : inDouble;
            inSingle = c == U'\'' ? nextOutside : inSingle;
            tagEnd_[p] = outside;
            nextGreater_[p] = c == U'>' ? p : nextGreater_[p + 1];
            const bool commentEnd = p + 2 < n && c == U'-' && input[p + 1] == U'-' && input[p + 2] == U'>';
            nextCommentEnd_[p] = commentEnd ? p : nextCommentEnd_[p + 1];
        }
    }

    /// The end of a tag whose "<" stands at `open`; none without one.
    std::optional<std::size_t> tagEnd(std::size_t open) const { return found(tagEnd_[open + 1]); }
    std::optional<std::size_t> greater(std::size_t from) const { return found(nextGreater_[from]); }
    std::optional<std::size_t> commentEnd(std::size_t from) const { return found(nextCommentEnd_[from]); }

private:
    std::optional<std::size_t> found(std::size_t position) const {
        return position < size_ ? std::optional(position) : std::nullopt;
    }

    std::size_t size_;
    std::vector<quint32> tagEnd_;
    std::vector<quint32> nextGreater_;
    std::vector<quint32> nextCommentEnd_;
};

std::vector<Token> tokenize(TextView input) {
    std::vector<Token> tokens;
    const Lookahead lookahead(input);
    Text buffer;
    // Entities are decoded only here, once the markup has been cut out, so "&lt;b&gt;" ends up as
    // text and is not taken for a tag.
    const auto flush = [&] {
        if (!buffer.empty()) {
            tokens.push_back({Token::Kind::text, toQString(decodeEntities(buffer)), {}});
            buffer.clear();
        }
    };
    const std::size_t n = input.size();
    std::size_t i = 0;
    while (i < n) {
        const char32_t c = input[i];
        // A "<" as the last character is text; this test also makes the read of the next character
        // valid.
        if (c != U'<' || i + 1 == n) {
            buffer.push_back(c);
            ++i;
            continue;
        }
        const char32_t next = input[i + 1];
        // Comments and declarations leave no token, but the text before them is flushed, so an
        // entity cannot span them.
        if (next == U'!') {
            flush();
            std::optional<std::size_t> resume;
            if (input.substr(i, 4) == U"<!--") {
                // Looks for "-->" rather than ">", so a comment may contain tags.
                if (const auto end = lookahead.commentEnd(i + 4)) {
                    resume = *end + 3;
                }
            }
            // A declaration, or a comment without its end, stops at the next ">"; without one the
            // rest of the input is dropped.
            if (!resume) {
                const auto greater = lookahead.greater(i + 1);
                resume = greater ? *greater + 1 : n;
            }
            i = *resume;
            continue;
        }
        // Keeps the "<" of "a < b" or "x<3" as text.
        if (next != U'/' && !QChar::isLetter(next)) {
            buffer.push_back(c);
            ++i;
            continue;
        }
        const std::optional<std::size_t> end = lookahead.tagEnd(i);
        // No ">" outside quotes follows, so this "<" is text and the scan goes on right after it.
        if (!end) {
            buffer.push_back(c);
            ++i;
            continue;
        }
        flush();
        TextView content = input.substr(i + 1, *end - i - 1);
        // The character after "<" is a slash or a letter, not ">", so `content` is not empty here.
        const bool closing = content.front() == U'/';
        if (closing) {
            content.remove_prefix(1);
        }
        std::size_t nameLength = 0;
        // Stopping at a slash as well makes "br/" the name "br".
        while (nameLength < content.size() && !isUnicodeSpace(content[nameLength]) &&
               content[nameLength] != U'/') {
            ++nameLength;
        }
        // A tag without a name, such as "</>", is dropped.
        if (nameLength > 0) {
            const QString name = toQString(content.substr(0, nameLength)).toLower();
            tokens.push_back(
                {closing ? Token::Kind::close : Token::Kind::open, name, content.substr(nameLength)});
        }
        i = *end + 1;
    }
    flush();
    return tokens;
}

// ---- Blocks ----

bool isQuote(TextView attributes) {
    const QString text = toQString(attributes);
    // A plain search in the raw attribute text, not a parse: it takes the first "class" in any
    // case, skips spaces, equals signs and quotes, and reads up to the next quote or the end. With
    // class="note Translation" the pieces are "note" and "Translation", and the second one
    // matches.
    const qsizetype start = text.indexOf(QLatin1String("class"), 0, Qt::CaseInsensitive);
    if (start < 0) {
        return false;
    }
    qsizetype i = start + 5;
    while (i < text.size() && (text[i] == u' ' || text[i] == u'=')) {
        ++i;
    }
    while (i < text.size() && (text[i] == u'"' || text[i] == u'\'')) {
        ++i;
    }
    qsizetype end = i;
    while (end < text.size() && text[end] != u'"' && text[end] != u'\'') {
        ++end;
    }
    const QStringList pieces = text.mid(i, end - i).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    return std::any_of(pieces.begin(), pieces.end(),
                       [](const QString& piece) { return piece.toLower() == QLatin1String("translation"); });
}

// Every stretch of space, tab, line feed and carriage return becomes one space.
QString collapseWhitespace(const QString& text) {
    QString result;
    result.reserve(text.size());
    bool inStretch = false;
    for (const QChar c : text) {
        // The no-break space is not among these, so one decoded from "&nbsp;" is kept here;
        // `trimmed` does remove it at the edges of a block.
        const bool space = c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
        if (space) {
            if (!inStretch) {
                result += u' ';
            }
            inStretch = true;
        } else {
            result += c;
            inStretch = false;
        }
    }
    return result;
}

using Runs = std::vector<SurahInfoRun>;

void appendRun(Runs& runs, const QString& text, bool isBold, bool isItalic) {
    // Text of the same style extends the last run, so neighbouring runs built here always differ
    // in style.
    if (!runs.empty() && runs.back().isBold == isBold && runs.back().isItalic == isItalic) {
        runs.back().text += text;
    } else {
        runs.emplace_back(text, isBold, isItalic);
    }
}

// Literal "**" pairs inside the texts mark bold; an odd number of markers leaves the runs as they are.
// Markers are found left to right without overlap, for counting as for splitting: "***" holds one.
Runs markdownBold(const Runs& runs) {
    const QLatin1String marker("**");
    std::vector<QStringList> split;
    split.reserve(runs.size());
    qsizetype markers = 0;
    for (const SurahInfoRun& run : runs) {
        // n markers split a text into n + 1 pieces, so the piece count gives the marker count: "a
        // **b** c" has three pieces and two markers.
        split.push_back(run.text.split(marker));
        markers += split.back().size() - 1;
    }
    if (markers == 0 || markers % 2 != 0) {
        return runs;
    }
    Runs result;
    // Kept across runs, so a pair may open in one run and close in another. In "a **b** c" it
    // turns on before "b" and off before " c".
    bool toggle = false;
    for (std::size_t r = 0; r < runs.size(); ++r) {
        const SurahInfoRun& run = runs[r];
        const QStringList& pieces = split[r];
        for (qsizetype p = 0; p < pieces.size(); ++p) {
            if (p > 0) {
                toggle = !toggle;
            }
            if (!pieces[p].isEmpty()) {
                // A marker inside a run that is already bold does not take its boldness away.
                appendRun(result, pieces[p], toggle || run.isBold, run.isItalic);
            }
        }
    }
    return result;
}

// Leading white space of the first runs and trailing white space of the last ones go, with the runs they
// empty. The runs emptied at the front are dropped together, so a long stretch of blank runs costs one pass.
Runs trimmed(Runs runs) {
    const auto isSpace = [](QChar c) { return c.isSpace(); };
    auto first = runs.begin();
    for (; first != runs.end(); ++first) {
        QString& text = first->text;
        const auto kept = std::find_if_not(text.begin(), text.end(), isSpace);
        text.remove(0, kept - text.begin());
        if (!text.isEmpty()) {
            break;
        }
    }
    // When all runs are blank, `first` is the end and nothing is left. Otherwise the run now in
    // front holds a visible character, so the loop below stops there at the latest.
    runs.erase(runs.begin(), first);
    while (!runs.empty()) {
        QString& text = runs.back().text;
        qsizetype end = text.size();
        while (end > 0 && text[end - 1].isSpace()) {
            --end;
        }
        text.truncate(end);
        if (!text.isEmpty()) {
            break;
        }
        runs.pop_back();
    }
    return runs;
}

// A state machine over the tokens: `kind_` says what the gathered `runs_` will become, and a list
// stays open beside it until it is closed. Runs must be flushed before `kind_` changes, or they
// would become the wrong sort of block. End tags need not match: each acts on the current state
// alone.
class Builder {
public:
    void feed(const Token& token) {
        switch (token.kind) {
        case Token::Kind::text:
            append(token.text, true);
            break;
        case Token::Kind::open:
            open(token.text, token.attributes);
            break;
        case Token::Kind::close:
            close(token.text);
            break;
        }
    }

    std::vector<SurahInfoBlock> finish() {
        // The flush comes first so that an unclosed last item still joins its list. The blocks are
        // moved out, so the builder is spent afterwards.
        flush();
        closeListBlock();
        return std::move(blocks_);
    }

private:
    enum class Kind { plainParagraph, paragraph, quote, listItem, heading };

    static int headingLevel(const QString& name) {
        if (name.size() == 2 && name[0] == u'h' && name[1] >= u'1' && name[1] <= u'6') {
            // "h3" gives 3; the 0 below means no heading, so callers can use the result as a
            // condition.
            return name[1].unicode() - u'0';
        }
        return 0;
    }
    static bool isParagraphTag(const QString& name) {
        return name == QLatin1String("p") || name == QLatin1String("div") ||
               name == QLatin1String("blockquote");
    }
    static bool isListTag(const QString& name) {
        return name == QLatin1String("ul") || name == QLatin1String("ol");
    }
    static bool isBoldTag(const QString& name) {
        return name == QLatin1String("strong") || name == QLatin1String("b");
    }
    static bool isItalicTag(const QString& name) {
        return name == QLatin1String("em") || name == QLatin1String("i");
    }

    void open(const QString& name, TextView attributes) {
        if (isParagraphTag(name)) {
            // A paragraph inside a list item does not break the item up; its text joins the item's
            // runs.
            if (kind_ != Kind::listItem) {
                flush();
                kind_ = isQuote(attributes) ? Kind::quote : Kind::paragraph;
            }
        } else if (const int level = headingLevel(name)) {
            // The flush stores a pending list item before the list is closed, and the list is
            // emitted before the heading, which keeps the order of the input.
            flush();
            closeListBlock();
            kind_ = Kind::heading;
            level_ = level;
        } else if (isListTag(name)) {
            // Lists are flat, so a nested one ends the outer one: what the outer item holds so far
            // becomes its last item. An item "a" with a nested "b", followed by an outer "c",
            // gives three lists, as the item "c" finds no open list and starts a new one.
            flush();
            closeListBlock();
            openList(name == QLatin1String("ol"));
            kind_ = Kind::plainParagraph;
        } else if (name == QLatin1String("li")) {
            flush();
            // An item outside any list starts an unordered one.
            if (!listOpen_) {
                openList(false);
            }
            kind_ = Kind::listItem;
        } else if (name == QLatin1String("br")) {
            // Added without collapsing, which would turn the line feed into a space.
            append(QStringLiteral("\n"), false);
        } else if (isBoldTag(name)) {
            // A depth rather than a flag: in "<b><strong>x</strong>y</b>" the "y" is still bold.
            // Flushing does not reset it, so a style left open carries over into the next block.
            ++bold_;
        } else if (isItalicTag(name)) {
            ++italic_;
        }
    }

    void close(const QString& name) {
        if (isParagraphTag(name)) {
            if (kind_ == Kind::listItem) {
                // Separates paragraphs within one item: "<p>a</p><p>b</p>" gives "a\nb", as the
                // line feed after "b" is trimmed when the item is flushed. An item with no text
                // yet, or one that already ends in a line feed, gets none.
                if (!runs_.empty() && !runs_.back().text.endsWith(u'\n')) {
                    append(QStringLiteral("\n"), false);
                }
            } else {
                flush();
                kind_ = Kind::plainParagraph;
            }
        } else if (headingLevel(name) != 0 || name == QLatin1String("li")) {
            flush();
            // Text that follows without a block tag of its own becomes a plain paragraph.
            kind_ = Kind::plainParagraph;
        } else if (isListTag(name)) {
            flush();
            closeListBlock();
            kind_ = Kind::plainParagraph;
        } else if (isBoldTag(name)) {
            // Stops at 0, or a stray closing tag would cancel the next opening one.
            bold_ = std::max(0, bold_ - 1);
        } else if (isItalicTag(name)) {
            italic_ = std::max(0, italic_ - 1);
        }
    }

    void append(const QString& text, bool collapsesWhitespace) {
        const QString added = collapsesWhitespace ? collapseWhitespace(text) : text;
        if (!added.isEmpty()) {
            // The style is fixed as the text arrives; later tags do not change runs already
            // gathered.
            appendRun(runs_, added, bold_ > 0, italic_ > 0);
        }
    }

    void flush() {
        // Markers go before the trimming, because white space next to them may only then reach the
        // edge: "** a**" becomes a bold "a" without its space.
        Runs runs = trimmed(markdownBold(runs_));
        runs_.clear();
        // White space between tags yields no block.
        if (runs.empty()) {
            return;
        }
        switch (kind_) {
        case Kind::heading:
            blocks_.push_back(SurahInfoBlock::heading(level_, std::move(runs)));
            break;
        case Kind::plainParagraph:
        case Kind::paragraph:
            blocks_.push_back(SurahInfoBlock::paragraph(std::move(runs)));
            break;
        case Kind::quote:
            blocks_.push_back(SurahInfoBlock::quote(std::move(runs)));
            break;
        case Kind::listItem:
            // A list closed before this flush would lose its last item, which is why callers flush
            // first.
            if (listOpen_) {
                listItems_.push_back(std::move(runs));
            }
            break;
        }
    }

    void closeListBlock() {
        // A list without items yields no block.
        if (listOpen_ && !listItems_.empty()) {
            blocks_.push_back(SurahInfoBlock::list(listIsOrdered_, std::move(listItems_)));
        }
        listOpen_ = false;
        listIsOrdered_ = false;
        // Also gives the vector a known state after it was moved from.
        listItems_.clear();
    }

    void openList(bool isOrdered) {
        listOpen_ = true;
        listIsOrdered_ = isOrdered;
        listItems_.clear();
    }

    std::vector<SurahInfoBlock> blocks_;
    Runs runs_;
    Kind kind_ = Kind::plainParagraph;
    int level_ = 1;
    int bold_ = 0;
    int italic_ = 0;
    // The open list, if any, and the items collected so far.
    bool listOpen_ = false;
    bool listIsOrdered_ = false;
    std::vector<Runs> listItems_;
};

} // namespace

std::vector<SurahInfoBlock> SurahInfoHTML::parse(const QString& html) {
    // Held in a local for the whole loop, since the attributes of the tokens are views into it. In
    // UTF-32 one element is one character, so no surrogate pair can be cut.
    const Text input = html.toStdU32String();
    Builder builder;
    for (const Token& token : tokenize(input)) {
        builder.feed(token);
    }
    return builder.finish();
}

} // namespace tarvilo
