#pragma once
// One item of the news feed of the main menu and the news cards: versioned static data whose text
// is written in a small bracket markup ("[b]bold[/b]", "[link=Bazaar]tap[/link]") turned into the
// interface's rich text. The logged-in player's special offers are shown as news items too, with
// ids offset by SPECIAL_OFFER_ID_OFFSET; whether the player has read an item is kept with the
// player's favourites.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "base/time/DateTime.h"
#include "models/IFavoritable.h"
#include "models/IVersioned.h"
#include "models/news/NewsCategory.h"
#include "models/news/NewsFormat.h"
#include "models/VexlingsEntity.h"

namespace Vexlings::Models {

class SpecialOffer;

class News : public VexlingsEntity, public IVersioned, public IFavoritable {
public:
    static constexpr std::int32_t SPECIAL_OFFER_ID_OFFSET = 10000;
    // Seconds without further change after which a change of the read marks is uploaded.
    static constexpr float UnreadMarkBatchWindow = 0.5f;

    // From when the item may be shown (UTC).
    vx::DateTime PublishingDateUtc;
    // After this the item is no longer shown.
    std::optional<vx::DateTime> VisibilityEndDateUtc;
    NewsCategory Category = NewsCategory::None;
    std::string MainImageUrl;
    // The caption of the item's button, and the deep link or address it opens.
    std::string CallToAction;
    std::string CallToActionLink;
    // The text in bracket markup.
    std::string Content;

    News() = default;
    News(const News& other);
    News& operator=(const News& other);

    std::int32_t Id() const override { return VexlingsEntity::Id(); }

    // The logged-in player's favourites hold the item; false while nobody is logged in.
    bool Unread() const;
    // Marks it for the logged-in player; the upload follows half a second after the last change.
    void SetUnread(bool unread);
    // Both the caption and the link are given.
    bool IsCallToActionSpecified() const;
    // Content in the current format, worked out on first read and kept.
    const std::string& FormattedContent() const;
    // For a special-offer item, the logged-in player's offer it stands for; when that offer is gone
    // the item is hidden (logged) and the result is none. None for other items.
    std::shared_ptr<SpecialOffer> RelatedSpecialOffer();
    // Available, published, not past its visibility end and, for a special-offer item, with its
    // offer still there.
    bool CanBeShown();
    // An available item becomes deprecated for good; other items stay as they are.
    void Hide();

    // Always the interface's rich text.
    static NewsFormat CurrentFormat() noexcept { return NewsFormat::RichText; }
    // The bracket markup of `text` as rich text or HTML: closing tags first ([/link] closes a link,
    // any other closes a style), then opening tags ([name] opens the style of that name, [name/]
    // opens and closes it, [x=target] opens a link to the target).
    static std::string Format(std::string_view text, NewsFormat format);
    static std::int32_t GetNewsId(const SpecialOffer& specialOffer);
    // The item of an offer, made (unread when the offer starts for this device now) or refreshed,
    // both ending at the earlier of the offer's end and its duration from the start. None for an
    // offer already over. InvalidOperationException for an item of another id or category.
    static std::shared_ptr<News> SyncWithSpecialOffer(std::shared_ptr<News> news, SpecialOffer& specialOffer);

    static const TypeDescriptor& Describe();

private:
    mutable std::optional<std::string> _formattedContent;
};

} // namespace Vexlings::Models
