/*
 * Pulls tags out of a clip or marker name and returns the words left over. readtags walks the name
 * a byte at a time, and findtag decides whether a brace, dollar or bracket tag starts at that
 * byte; bytes outside tags are copied as words. QN and CN values go to their own fields and other
 * tags are kept verbatim. At the end the words are squeezed and unquoted.
 */
#include "import/cliptags.hpp"

#include "text/textutil.hpp"

namespace tarvok {

namespace {

constexpr std::string_view leftcurly = "\xE2\x80\x9C";  // U+201C
constexpr std::string_view rightcurly = "\xE2\x80\x9D"; // U+201D

bool iskeychar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

bool haswhite(std::string_view s) {
    for (char c : s)
        if (iswhite(c)) return true;
    return false;
}

/// The length of the tag starting at `pos`, with its key and value; 0 when
/// no tag starts there.
struct tagat {
    size_t length = 0;
    std::string_view key;
    std::string_view value;
};

// A brace tag needs a key before its '=' and no '{' inside, so "{=x}" and "{a{b=c}" stay text. A
// dollar tag must start the name or follow white space, and needs at least one key character
// directly followed by '='. Its value runs to the next white space and may be empty. A bracket tag
// needs one nonempty word without white space.
tagat findtag(std::string_view s, size_t pos) {
    const char c = s[pos];
    if (c == '{') {
        const size_t close = s.find('}', pos + 1);
        if (close == std::string_view::npos) return {};
        const std::string_view body = s.substr(pos + 1, close - pos - 1);
        const size_t eq = body.find('=');
        if (eq == std::string_view::npos || eq == 0 || body.find('{') != std::string_view::npos)
            return {};
        return {close + 1 - pos, trim(body.substr(0, eq)), trim(body.substr(eq + 1))};
    }
    if (c == '$' && (pos == 0 || iswhite(s[pos - 1]))) {
        size_t k = pos + 1;
        while (k < s.size() && iskeychar(s[k])) ++k;
        if (k == pos + 1 || k >= s.size() || s[k] != '=') return {};
        size_t end = k + 1;
        while (end < s.size() && !iswhite(s[end])) ++end;
        return {end - pos, s.substr(pos + 1, k - pos - 1), s.substr(k + 1, end - k - 1)};
    }
    if (c == '[') {
        const size_t close = s.find(']', pos + 1);
        if (close == std::string_view::npos || close == pos + 1) return {};
        const std::string_view word = s.substr(pos + 1, close - pos - 1);
        if (haswhite(word) || word.find('[') != std::string_view::npos) return {};
        return {close + 1 - pos, word, {}};
    }
    return {};
}

// Counts matches that do not overlap: after each match the search resumes past it.
size_t count(std::string_view s, std::string_view what) {
    size_t n = 0;
    for (size_t p = s.find(what); p != std::string_view::npos; p = s.find(what, p + what.size()))
        ++n;
    return n;
}

/// The text without the quotes around it, when the whole text is one quotation.
std::string unquote(std::string text) {
    // A text with quotes at both ends but more than two quotes in all, such as two quotations, is
    // left as it is; the curly form likewise needs exactly one of each mark.
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"' && count(text, "\"") == 2)
        return text.substr(1, text.size() - 2);
    const size_t curly = leftcurly.size();
    if (text.size() >= 2 * curly && text.starts_with(leftcurly) && text.ends_with(rightcurly) &&
        count(text, leftcurly) == 1 && count(text, rightcurly) == 1)
        return text.substr(curly, text.size() - 2 * curly);
    return text;
}

} // namespace

taggedtext readtags(std::string_view name) {
    taggedtext out;
    std::string words;
    words.reserve(name.size());
    for (size_t pos = 0; pos < name.size();) {
        const tagat tag = findtag(name, pos);
        if (tag.length == 0) {
            words += name[pos++];
            continue;
        }
        out.tagged = true;
        const std::string key = asciilower(tag.key);
        // A QN or CN tag with an empty value falls to the last branch and is kept among the other
        // tags rather than lost.
        if (key == "qn" && !tag.value.empty()) {
            out.qn = tag.value;
        } else if (key == "cn" && !tag.value.empty()) {
            out.cn = tag.value;
        } else {
            if (!out.tags.empty()) out.tags += ' ';
            out.tags += name.substr(pos, tag.length);
        }
        // The tag stands between words: a blank keeps them apart.
        words += ' ';
        pos += tag.length;
    }
    const std::string squeezed = squeezewhite(words);
    out.text = unquote(squeezed);
    // The quoted flag is set by any quote anywhere in the words, even when unquote left them in
    // place.
    out.quoted =
        squeezed.find('"') != std::string::npos || squeezed.find(leftcurly) != std::string::npos;
    return out;
}

} // namespace tarvok
