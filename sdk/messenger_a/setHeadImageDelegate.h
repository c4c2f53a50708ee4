#pragma once

#include <memory>
#include <string>

namespace Platform {
class UIImage;
}
class SetHeadImageViewController;

// The head-image page's delegate (the authorisation object): the chosen square and the end of the page.
class setHeadImageDelegate {
public:
    virtual ~setHeadImageDelegate() = default;
    virtual bool respondsToDidFinishedSetUserLocalPic() const { return true; }
    virtual bool respondsToDidCancelled() const { return true; }
    // The upload's sequence number, or -1 when none could be started.
    virtual int didFinishedSetUserLocalPic(SetHeadImageViewController& /*page*/,
                                           std::shared_ptr<const Platform::UIImage> /*image*/,
                                           const std::string& /*fileName*/) {
        return -1;
    }
    virtual bool didCancelled(int /*seq*/) { return false; }
};
