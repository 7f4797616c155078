#pragma once

namespace brindlemark {

/// Parameter of the camp shop ("Shop\Shop"): the tab it opens at (0 defenders, 1 weapons, 2 magic).
class ShopParams {
public:
    explicit ShopParams(int tab) : Tab(tab) {}

    int Tab = 0;
};

}  // namespace brindlemark
