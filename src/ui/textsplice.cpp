/*
 * Maps UTF-8 text to the text area's UTF-16 and back. `showtext` records, for each UTF-16 unit it
 * produces, the byte offset it came from, plus the end offset. `splicetext` uses that table to
 * copy the unchanged start and end straight from the original bytes and converts only the edited
 * middle. Both calls must be given the same original text.
 */
#include "ui/textsplice.hpp"

#include <algorithm>

namespace tarvok {

namespace {

constexpr char16_t paragraphbreak = 0x2029;
constexpr char16_t linebreak = 0x2028;

/// The length of the well-formed UTF-8 sequence at `i`, 0 when there is none.
size_t sequencelength(const std::string& s, size_t i) {
    const auto lead = static_cast<unsigned char>(s[i]);
    size_t len = 0;
    if (lead < 0x80) return 1;
    // Leads 0x80 to 0xC1 are continuation bytes or would start overlong two-byte forms, and leads
    // from 0xF5 up lie beyond the code space; all of them give 0. For example, C3 A9 gives 2.
    if (lead >= 0xC2 && lead <= 0xDF) len = 2;
    else if (lead >= 0xE0 && lead <= 0xEF) len = 3;
    else if (lead >= 0xF0 && lead <= 0xF4) len = 4;
    else return 0;
    if (i + len > s.size()) return 0;
    for (size_t k = 1; k < len; ++k)
        if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 0;
    // Overlong forms and surrogates decode to the replacement character.
    const QString cp = QString::fromUtf8(s.data() + i, static_cast<qsizetype>(len));
    return cp.contains(QChar::ReplacementCharacter) ? 0 : len;
}

} // namespace

showntext showtext(const std::string& original) {
    showntext t;
    for (size_t i = 0; i < original.size();) {
        const char c = original[i];
        if (c == '\r' || c == '\n') {
            t.offsets.push_back(i);
            t.shown += QChar(paragraphbreak);
            // CR LF makes a single paragraph break, and its offset points at the CR.
            const bool crlf = c == '\r' && i + 1 < original.size() && original[i + 1] == '\n';
            i += crlf ? 2u : 1u;
            continue;
        }
        const size_t len = sequencelength(original, i);
        if (len == 0) {
            // A byte that starts no valid sequence becomes one U+FFFD, mapped to that single byte.
            t.offsets.push_back(i);
            t.shown += QChar::ReplacementCharacter;
            ++i;
            continue;
        }
        const QString cp = QString::fromUtf8(original.data() + i, static_cast<qsizetype>(len));
        for (QChar unit : cp) {
            // A four-byte character gives two UTF-16 units, and both share its start offset.
            t.offsets.push_back(i);
            t.shown += unit;
        }
        i += len;
    }
    // For example, "a\r\nb" shows as "a", U+2029, "b", with offsets 0, 1 and 3 and the end offset
    // 4.
    t.offsets.push_back(original.size());
    return t;
}

std::string splicetext(const std::string& original, const showntext& before, const QString& edited) {
    const QString& shown = before.shown;
    const qsizetype most = std::min(shown.size(), edited.size());
    // The untouched start and end, never splitting a character of two units.
    qsizetype head = 0;
    while (head < most && shown[head] == edited[head]) ++head;
    if (head > 0 && head < shown.size() && shown[head].isLowSurrogate()) --head;
    qsizetype tail = 0;
    // Capping tail at most - head keeps the head and the tail from overlapping when text was only
    // inserted or removed.
    while (tail < most - head && shown[shown.size() - 1 - tail] == edited[edited.size() - 1 - tail])
        ++tail;
    if (tail > 0 && tail < shown.size() && shown[shown.size() - tail].isLowSurrogate()) --tail;

    QString middle = edited.mid(head, edited.size() - head - tail);
    middle.replace(QChar(paragraphbreak), QChar('\n'));
    middle.replace(QChar(linebreak), QChar('\n'));
    // `offsets` holds one entry per unit plus the end, so index shown.size() - tail is always
    // valid. For example, editing "a\r\nb" to "aXb" gives head 1 and tail 1, so from is 1, to is 3
    // and the result is "aXb". Left unchanged, head is 3 and tail is 0, so from and to are both 4
    // and the original comes back as it was.
    const size_t from = before.offsets[static_cast<size_t>(head)];
    const size_t to = before.offsets[static_cast<size_t>(shown.size() - tail)];
    return original.substr(0, from) + middle.toStdString() + original.substr(to);
}

} // namespace tarvok
