#pragma once
// Forwards the impressions of the format's configured ad unit, heard from every provider of
// the format, as the wrapper's AdImpression event. It runs on the thread the provider reports
// impressions on (a background thread for the mediation SDK): it reads the context only
// through its locked accessors and writes only into the impression's own data.

#include <functional>
#include <memory>

#include "ads/events/OQBaseAdEvents.h"
#include "ads/state/OQAdStateContext.h"
#include "foundation/IDisposable.h"

namespace ads {

class OQAdImpressionTracker : public foundation::IDisposable, public std::enable_shared_from_this<OQAdImpressionTracker> {
public:
    // Call Start once the tracker is held by a shared pointer.
    OQAdImpressionTracker(std::shared_ptr<OQAdStateContext> context, std::function<OQBaseAdEvents&()> baseAdEventReference)
        : _context(std::move(context)), _baseAdEventReference(std::move(baseAdEventReference)) {}

    static std::shared_ptr<OQAdImpressionTracker> Create(std::shared_ptr<OQAdStateContext> context,
                                                         std::function<OQBaseAdEvents&()> baseAdEventReference);

    void OnImpressionTrackedEvent(RawAdDataPtr data);
    void Dispose() override;

private:
    void Start();

    std::shared_ptr<OQAdStateContext> _context;
    std::function<OQBaseAdEvents&()> _baseAdEventReference;
};

}  // namespace ads
