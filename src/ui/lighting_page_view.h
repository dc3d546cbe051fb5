#pragma once

#include "skin/lighting_page_input.h"
#include "ui/page_view.h"

namespace novu {

class SkinImageCache;
class TextSource;

// The lighting page: the effect and the controls it uses, the user colours, the reactive
// lighting of each button, the greyed areas the effect leaves unused, or the off state. The
// controls the effect uses act; a slider follows the pointer from the press to the release.
class LightingPageView final : public PageView {
public:
    LightingPageView(SkinImageCache& images, const TextSource& texts)
        : images_(images), texts_(texts) {}

    void PaintImages(PageCanvas& canvas) override;
    void PaintTexts(PageCanvas& canvas) override;
    bool Acts(int entry, const PageContext& context) const override;
    PageAction Input(const PageInput& input, const PageContext& context) override;
    void Leave() override { drag_ = {}; }

private:
    SkinImageCache& images_;
    const TextSource& texts_;
    LightingDrag drag_;
};

}  // namespace novu
