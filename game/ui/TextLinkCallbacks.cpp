/*
 * Turns link markup into visible text plus character ranges, then maps a click back to a link.
 * Awake fills _links and _visibleLength from the same parse, and FindLinkAt relies on both
 * counting code points. OnPointerClick then opens the link's target if MayOpen accepts it, or
 * raises the link to listeners. The host helpers signal refusal with an empty string, which
 * HostAllowed turns down.
 */
#include "game/ui/TextLinkCallbacks.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Application.h"
#include "engine/core/Settings.h"
#include "engine/scene/SceneObject.h"
#include "engine/types/TypeRegistry.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"

namespace game {
namespace {

constexpr std::string_view kOpen = "<link=\"";
constexpr std::string_view kClose = "</link>";

// Counts the bytes that are not UTF-8 continuation bytes (binary 10xxxxxx), which gives one per
// character code: "más" has 4 bytes and counts as 3.
std::size_t CodePoints(std::string_view text) {
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

std::string Lower(std::string text) {
    // The unsigned char parameter matters: std::tolower is undefined for negative values other
    // than EOF, which a plain char above 0x7F may become.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

bool HostAllowed(const std::string& host) {
    if (host.empty()) {
        return false;
    }
    const std::string allowed = engine::Settings::GetString("text_links.allowed_hosts");
    std::size_t start = 0;
    // A trailing comma makes start equal to the size; substr then yields an empty entry, which is
    // skipped.
    while (start <= allowed.size()) {
        std::size_t comma = allowed.find(',', start);
        std::string entry = allowed.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        // For an entry of spaces alone the search gives npos and everything is erased. In the next
        // line npos + 1 wraps to 0, which is fine on the empty string.
        entry.erase(0, entry.find_first_not_of(' '));
        entry.erase(entry.find_last_not_of(' ') + 1);
        if (!entry.empty() && Lower(entry) == Lower(host)) {
            return true;
        }
        if (comma == std::string::npos) {
            break;
        }
        start = comma + 1;
    }
    return false;
}

// The host of "https://host[:port][/...]", empty when the address has another form or
// carries credentials before its host.
std::string HttpsHost(const std::string& target) {
    constexpr std::string_view scheme = "https://";
    if (Lower(target.substr(0, scheme.size())) != scheme) {
        return {};
    }
    // The authority ends at the first of / ? #. If there is none, npos minus the scheme length is
    // still a huge count, and substr stops at the end of the string.
    std::string authority = target.substr(scheme.size(), target.find_first_of("/?#", scheme.size()) - scheme.size());
    if (authority.find('@') != std::string::npos) {
        return {};
    }
    if (std::size_t colon = authority.find(':'); colon != std::string::npos) {
        const std::string port = authority.substr(colon + 1);
        // A colon must be followed by digits alone, so "host:" and "host:x" are refused while
        // "host:443" is cut down to "host".
        if (port.empty() || !std::all_of(port.begin(), port.end(), [](unsigned char c) { return std::isdigit(c); })) {
            return {};
        }
        authority.resize(colon);
    }
    return authority;
}

// The domain of "mailto:someone@host[?...]" with exactly one address.
std::string MailHost(const std::string& target) {
    constexpr std::string_view scheme = "mailto:";
    if (Lower(target.substr(0, scheme.size())) != scheme) {
        return {};
    }
    const std::string address = target.substr(scheme.size(), target.find('?') - scheme.size());
    const std::size_t at = address.find('@');
    // Refuses a missing name before the @ and any sign of a second address after it. An empty
    // domain passes here but comes back as the empty host.
    if (at == std::string::npos || at == 0 || address.find_first_of("@,;", at + 1) != std::string::npos) {
        return {};
    }
    return address.substr(at + 1);
}

}  // namespace

std::string TextLinkCallbacks::ParseLinks(const std::string& marked, std::vector<TextLink>* links) {
    std::string visible;
    std::size_t at = 0;
    while (at < marked.size()) {
        const std::size_t open = marked.find(kOpen, at);
        // A failed search hands npos on to the next step, so one test of close covers a missing
        // opening, id end or closing tag. The rest of the text is then copied unchanged, markup
        // included.
        const std::size_t idEnd = open == std::string::npos ? open : marked.find("\">", open + kOpen.size());
        const std::size_t close = idEnd == std::string::npos ? idEnd : marked.find(kClose, idEnd + 2);
        if (close == std::string::npos) {
            visible += marked.substr(at);
            break;
        }
        visible += marked.substr(at, open - at);
        TextLink link;
        link.id = marked.substr(open + kOpen.size(), idEnd - open - kOpen.size());
        link.text = marked.substr(idEnd + 2, close - idEnd - 2);
        // Measured before and after the link's text is appended: for "Read " followed by "the
        // terms" the range is [5, 14).
        link.begin = CodePoints(visible);
        visible += link.text;
        link.end = CodePoints(visible);
        if (links != nullptr) {
            links->push_back(std::move(link));
        }
        at = close + kClose.size();
    }
    return visible;
}

bool TextLinkCallbacks::MayOpen(const std::string& target) {
    // Refuses spaces, control characters and DEL anywhere in the target before its form is looked
    // at.
    if (std::any_of(target.begin(), target.end(), [](unsigned char c) { return c <= ' ' || c == 0x7F; })) {
        return false;
    }
    std::string host = HttpsHost(target);
    if (host.empty()) {
        host = MailHost(target);
    }
    return HostAllowed(host);
}

void TextLinkCallbacks::Awake() {
    _text = GetSceneObject().GetComponent<engine::Text>();
    if (!_text) {
        return;
    }
    _links.clear();
    std::string visible = ParseLinks(_text->GetText(), &_links);
    _visibleLength = CodePoints(visible);
    _text->SetText(std::move(visible));
}

int TextLinkCallbacks::FindLinkAt(engine::Vector2 position) const {
    const auto* rect = GetSceneObject().GetComponent<engine::RectTransform>();
    if (rect == nullptr || _visibleLength == 0) {
        return -1;
    }
    const engine::Rect area = rect->GetWorldRect();
    // The width test also guards the division below against zero.
    if (area.width <= 0.0f || !area.Contains(position)) {
        return -1;
    }
    const float share = std::clamp((position.x - area.x) / area.width, 0.0f, 1.0f);
    // In a label 100 wide with 7 characters, 50 pixels in gives 0.5 * 7 = 3.5, so index 3. On the
    // right edge the share of 1 would give 7, and the minimum holds it at 6.
    const auto index = std::min(_visibleLength - 1, static_cast<std::size_t>(share * static_cast<float>(_visibleLength)));
    for (std::size_t i = 0; i < _links.size(); ++i) {
        if (index >= _links[i].begin && index < _links[i].end) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void TextLinkCallbacks::OnPointerClick(engine::PointerEventData& eventData) {
    const int index = FindLinkAt(eventData.position);
    if (index < 0) {
        return;
    }
    const TextLink& link = _links[static_cast<std::size_t>(index)];
    if (_automaticallyHandleUrls && MayOpen(link.id)) {
        engine::Application::OpenURL(link.id);
        return;
    }
    _linkClicked.Invoke(link);
}

void TextLinkCallbacks::RegisterType() {
    engine::TypeBuilder<TextLinkCallbacks>("TextLinkCallbacks")
        .Field("_automaticallyHandleUrls", &TextLinkCallbacks::_automaticallyHandleUrls);
}

}  // namespace game
