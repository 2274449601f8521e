// The record that a text field hands its owner when it validates its text: the owner may
// replace the text or refuse it.
#pragma once

#include "TQFramework/ObjectBase/RefCountedObject.h"
#include "TQFramework/Utilities/Storage/StringT.h"

namespace TQ {

class LTextValidationParams : public virtual LRefCountedObject {
public:
    // Valid, with that text.
    static RCPtr<LTextValidationParams> Create(StringT<> const& text)
    {
        return RCPtr<LTextValidationParams>(new LTextValidationParams(text));
    }

    StringT<> const& GetText() const { return mText; }
    // A replaced text is valid.
    void SetText(StringT<> const& text)
    {
        mText = text;
        mValid = true;
    }
    void SetIsValid(bool valid) { mValid = valid; }
    bool IsValid() const { return mValid; }

private:
    explicit LTextValidationParams(StringT<> const& text) : mText(text) {}
    ~LTextValidationParams() override = default;

    StringT<> mText;
    bool mValid = true;
};

}  // namespace TQ
