// A counted object for container tests: records the order in which items die.
#pragma once

#include <string>
#include <vector>

#include "TQFramework/ObjectBase/RefCountedObject.h"

namespace TQ {
namespace Testing {

class CountedItem : public virtual LRefCountedObject {
public:
    CountedItem(std::string name, std::vector<std::string>* deaths = nullptr) : mName(std::move(name)), mDeaths(deaths) {}
    ~CountedItem() override
    {
        if (mDeaths)
            mDeaths->push_back(mName);
    }

    std::string const& GetName() const { return mName; }

private:
    std::string mName;
    std::vector<std::string>* mDeaths;
};

}  // namespace Testing
}  // namespace TQ
