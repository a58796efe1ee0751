#pragma once
// TextLinkCallbacks: makes the links of a label clickable. Links are written in the label's
// text as <link="target">shown text</link>; when the component wakes it keeps the links and
// leaves the label showing only the visible text.
//
// A click finds the link under the pointer, reading the label as one line of evenly spaced
// characters across its rectangle. With _automaticallyHandleUrls set, a target that is an
// https address, or a mailto address, whose host is listed in the setting
// "text_links.allowed_hosts" (comma-separated) opens in the system browser; every other link
// is raised through LinkClicked.

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Text.h"

namespace game {

struct TextLink {
    std::string id;    // the target written in the markup
    std::string text;  // what the label shows for it
    std::size_t begin = 0;  // its visible characters, [begin, end)
    std::size_t end = 0;
};

class TextLinkCallbacks : public engine::Component, public engine::IPointerClickHandler {
public:
    // The label's text without markup, and its links in order.
    static std::string ParseLinks(const std::string& marked, std::vector<TextLink>* links);
    // Whether the target may be opened directly: https or mailto, to an allowed host.
    static bool MayOpen(const std::string& target);

    engine::Event<const TextLink&>& LinkClicked() { return _linkClicked; }
    const std::vector<TextLink>& Links() const { return _links; }
    // The index of the link at a point in canvas pixels, or -1.
    int FindLinkAt(engine::Vector2 position) const;

    void OnPointerClick(engine::PointerEventData& eventData) override;

    // Scene data.
    bool _automaticallyHandleUrls = true;

    // Registers the name and fields scene data uses.
    static void RegisterType();

protected:
    void Awake() override;

private:
    engine::Ref<engine::Text> _text;
    std::vector<TextLink> _links;
    std::size_t _visibleLength = 0;
    engine::Event<const TextLink&> _linkClicked;
};

}  // namespace game
