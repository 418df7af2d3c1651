/*
 * Turns the bracket markup of news texts into tags and decides whether an item may be shown.
 * Formatting runs two regex passes over the content, and the result is cached in the item until
 * the content is replaced through assignment or a sync. Items that stand for a special offer are
 * tied to it by id: the sync creates or refreshes them from the offer, and the visibility check
 * looks the offer up again. That lookup can hide the item for good, so asking whether an item can
 * be shown may change it and write the news cache. Read marks live with the logged-in player, not
 * in the item.
 */
#include "models/news/News.h"

#include <algorithm>
#include <cctype>
#include <regex>

#include "runtime/InterfaceHooks.h"
#include "runtime/LoggedInPlayer.h"
#include "base/errors/Exception.h"
#include "base/text/Format.h"
#include "engine/core/Debug.h"
#include "models/economy/SpecialOffer.h"
#include "models/json/TypeDescriptor.h"
#include "models/player/PlayerFull.h"

namespace Vexlings::Models {

namespace {


// Patterns whose {0} takes the style name or the link target. The views point at string literals,
// so they never dangle.
struct Markup {
    std::string_view openingTag;
    std::string_view closingTag;
    std::string_view openingLink;
};

const Markup& MarkupOf(NewsFormat format) {
    static const Markup richText{"<style={0}>", "</style>", "<style=LINK><link=\"{0}\">"};
    static const Markup html{"<span class='{0}'>", "</span>", "<a href='{0}'>"};
    return format == NewsFormat::Html ? html : richText;
}

// The custom closing replacements of the rich text, by lower-case tag name; links and custom
// replacements always take the rich-text forms.
std::optional<std::string_view> CustomClosing(const std::string& name) {
    // Closes two tags because the opening link form opens two, a style and the link inside it.
    if (name == "link") return std::string_view("</link></style>");
    return std::nullopt;
}

const std::regex& OpeningTags() {
    // The lazy first group leaves a final slash to the second group: [br/] gives "br" and "/". The
    // pattern also matches [/b], with "/b" as the name, so closing tags must be gone before it is
    // applied.
    static const std::regex pattern("\\[(.*?)(\\/?)\\]", std::regex::ECMAScript | std::regex::icase);
    return pattern;
}

const std::regex& ClosingTags() {
    static const std::regex pattern("\\[\\/(.*?)\\]", std::regex::ECMAScript | std::regex::icase);
    return pattern;
}

std::string Lower(std::string text) {
    // Taking unsigned char keeps bytes above 127 from reaching tolower as negative values, which
    // is undefined behaviour.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// Strips spaces and both kinds of quote from the two ends, so that [link="Bazaar"] and
// [link=Bazaar] give the same target. A text made only of these characters becomes empty.
std::string TrimLinkTarget(const std::string& text) {
    const auto isTrimmed = [](char c) { return c == ' ' || c == '"' || c == '\''; };
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && isTrimmed(text[begin])) ++begin;
    while (end > begin && isTrimmed(text[end - 1])) --end;
    return text.substr(begin, end - begin);
}

// Every match of `pattern` replaced by what `replace` makes of it.
template <class F>
std::string ReplaceEach(const std::string& text, const std::regex& pattern, F replace) {
    // Copies the text between matches unchanged and never scans a replacement again. The matches
    // point into the given text, which has to outlive the loop.
    std::string result;
    auto last = text.cbegin();
    for (std::sregex_iterator it(text.cbegin(), text.cend(), pattern), end; it != end; ++it) {
        result.append(last, (*it)[0].first);
        result += replace(*it);
        last = (*it)[0].second;
    }
    result.append(last, text.cend());
    return result;
}

std::string FormatWith(std::string_view pattern, const std::string& value) {
    return vx::Format(pattern, value);
}

} // namespace

News::News(const News& other) : VexlingsEntity(other), IVersioned(other), IFavoritable(other) {
    *this = other;
}

News& News::operator=(const News& other) {
    if (this == &other) return *this;
    VexlingsEntity::operator=(other);
    IVersioned::operator=(other);
    PublishingDateUtc = other.PublishingDateUtc;
    VisibilityEndDateUtc = other.VisibilityEndDateUtc;
    Category = other.Category;
    MainImageUrl = other.MainImageUrl;
    CallToAction = other.CallToAction;
    CallToActionLink = other.CallToActionLink;
    Content = other.Content;
    // The cached text is dropped rather than copied; the next read formats the new content.
    _formattedContent.reset();
    return *this;
}

bool News::Unread() const {
    const auto player = Game::Utils::LoggedInPlayer::Get();
    return player != nullptr && player->IsFavorite(this);
}

void News::SetUnread(bool unread) {
    if (const auto player = Game::Utils::LoggedInPlayer::Get()) player->SetFavorite(this, unread, UnreadMarkBatchWindow);
}

bool News::IsCallToActionSpecified() const {
    return !CallToAction.empty() && !CallToActionLink.empty();
}

const std::string& News::FormattedContent() const {
    // Content is a public field, and writing to it does not clear this cache. Code that changes it
    // after a first read must reset the cache, as the sync with an offer does.
    if (!_formattedContent) _formattedContent = Format(Content, CurrentFormat());
    return *_formattedContent;
}

std::string News::Format(std::string_view text, NewsFormat format) {
    const Markup& markup = MarkupOf(format);
    const Markup& richText = MarkupOf(NewsFormat::RichText);
    // In rich text, [b]hi[/b] becomes [b]hi</style> after this pass and <style=b>hi</style> after
    // the next one.
    const std::string closed = ReplaceEach(std::string(text), ClosingTags(), [&](const std::smatch& match) {
        if (const auto custom = CustomClosing(Lower(match[1].str()))) return std::string(*custom);
        return std::string(markup.closingTag);
    });
    return ReplaceEach(closed, OpeningTags(), [&](const std::smatch& match) {
        const std::string content = match[1].str();
        // Any equals sign makes the tag a link, whatever stands before it. The split is at the
        // first one, so [link=a?b=c] keeps a?b=c as its target.
        if (const auto equals = content.find('='); equals != std::string::npos)
            return FormatWith(richText.openingLink, TrimLinkTarget(content.substr(equals + 1)));
        // No custom opening replacements: the style keeps its name as written.
        std::string replacement = FormatWith(markup.openingTag, content);
        // A self-closing tag gets its end at once: [br/] becomes <style=br></style>.
        if (match[2].str() == "/") replacement += markup.closingTag;
        return replacement;
    });
}

// Offer 7 becomes news item 10007. The search for the related offer subtracts the same offset, so
// both must change together.
std::int32_t News::GetNewsId(const SpecialOffer& specialOffer) {
    return specialOffer.Id() + SPECIAL_OFFER_ID_OFFSET;
}

std::shared_ptr<SpecialOffer> News::RelatedSpecialOffer() {
    if (!vx::HasFlag(Category, NewsCategory::SpecialOffer)) return nullptr;
    if (const auto player = Game::Utils::LoggedInPlayer::Get()) {
        for (const auto& offer : player->AvailableSpecialOffers)
            if (offer && offer->Id() == Id() - SPECIAL_OFFER_ID_OFFSET) return offer;
    }
    // Also reached when nobody is logged in, since the search is then skipped.
    Engine::Debug::LogError(vx::Format("Cannot find special offer associated with this news ({0} - {1})... removing this news",
                                       Id(), Name()));
    Hide();
    return nullptr;
}

bool News::CanBeShown() {
    const vx::DateTime now = vx::DateTime::UtcNow();
    // Both time limits are inclusive: an item shows at the exact moment of its publishing date and
    // of its visibility end.
    if (Availability() != EntityAvailability::Available || PublishingDateUtc > now) return false;
    if (VisibilityEndDateUtc && *VisibilityEndDateUtc < now) return false;
    // Kept last because the lookup may hide the item; one that is not yet published or already
    // past its end returns before that can happen.
    return !vx::HasFlag(Category, NewsCategory::SpecialOffer) || RelatedSpecialOffer() != nullptr;
}

void News::Hide() {
    // Lets only the first call write the cache file; repeated calls do nothing.
    if (Availability() != EntityAvailability::Available) return;
    SetAvailability(EntityAvailability::Deprecated);
    // Written to the news cache file at once, so that the item stays hidden at the next start.
    Game::Utils::ModelHooks::PersistNewsCache();
}

std::shared_ptr<News> News::SyncWithSpecialOffer(std::shared_ptr<News> news, SpecialOffer& specialOffer) {
    // An offer that is over leaves a given item untouched.
    if (specialOffer.EndDateUtc && *specialOffer.EndDateUtc < vx::DateTime::UtcNow()) return nullptr;
    if (news) {
        if (news->Id() != GetNewsId(specialOffer))
            throw vx::InvalidOperationException(vx::Format("Cannot match news ({0}) with special offer ({1}): id mismatch",
                                                           news->ToString(), specialOffer.ToString()));
        if (!vx::HasFlag(news->Category, NewsCategory::SpecialOffer))
            throw vx::InvalidOperationException(
                vx::Format("Cannot match news ({0}) with special offer ({1}): news is not of Special Offer category",
                           news->ToString(), specialOffer.ToString()));
    } else {
        news = std::make_shared<News>();
        news->SetId(GetNewsId(specialOffer));
        news->Category = NewsCategory::SpecialOffer;
        bool newlyAssigned = false;
        // Set only when the item is made. A refresh keeps the first publishing date, so the
        // duration below is not counted anew from each sync.
        news->PublishingDateUtc = specialOffer.GetStartTime(newlyAssigned);
        if (newlyAssigned) news->SetUnread(true);
    }
    news->SetName(specialOffer.Name());
    news->Content = specialOffer.Description;
    // The content was just replaced, so the text formatted from the old one must go.
    news->_formattedContent.reset();
    if (specialOffer.DurationInDays) {
        const vx::DateTime end = news->PublishingDateUtc.AddDays(*specialOffer.DurationInDays);
        news->VisibilityEndDateUtc = end;
        // The earlier end goes to both objects. With a duration of 3 days, an offer without an end
        // or ending on day 5 ends on day 3, as does the item; one ending on day 2 keeps that, and
        // the item follows. Writing the end back lets the check at the top recognise a finished
        // offer on later calls.
        if (!specialOffer.EndDateUtc || *specialOffer.EndDateUtc >= end) specialOffer.EndDateUtc = end;
        else news->VisibilityEndDateUtc = specialOffer.EndDateUtc;
    } else {
        // Without a duration the offer's end is taken as it is; if it has none, the item stays
        // visible without limit.
        news->VisibilityEndDateUtc = specialOffer.EndDateUtc;
    }
    return news;
}

const TypeDescriptor& News::Describe() {
    using N = News;
    // The formatted text is left out, as it can be rebuilt from the content.
    static const TypeDescriptor descriptor = TypeDescriptor::For<N>("News")
                                                 .Base<VexlingsEntity>()
                                                 .Base<IVersioned>()
                                                 .Field("PublishingDateUtc", &N::PublishingDateUtc)
                                                 .Field("VisibilityEndDateUtc", &N::VisibilityEndDateUtc)
                                                 .Field("Category", &N::Category)
                                                 .Field("MainImageUrl", &N::MainImageUrl)
                                                 .Field("CallToAction", &N::CallToAction)
                                                 .Field("CallToActionLink", &N::CallToActionLink)
                                                 .Field("Content", &N::Content)
                                                 .Property("IsCallToActionSpecified", &N::IsCallToActionSpecified)
                                                 .Build();
    return descriptor;
}

} // namespace Vexlings::Models
