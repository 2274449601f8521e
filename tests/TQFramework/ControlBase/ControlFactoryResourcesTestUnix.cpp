/*
 * Each test makes its own factory and expects a "::" path given to LoadStringTables, LoadSkins or
 * LoadResources to throw std::runtime_error; the string-table test also checks how the message
 * begins.
 */
#include <gtest/gtest.h>
#include <stdexcept>

#include "TQFramework/ControlBase/ControlFactory.h"

namespace TQ {
namespace {

// The Linux build has no embedded resources: a "::" path is refused.
TEST(ControlFactoryResourcesTest, AResourcePathThrows)
{
    RCPtr<LControlFactory> const factory = LControlFactory::Create("Cindrel");
    // Each pair puts the "::" path on one side only, so either argument alone must cause the
    // throw.
    for (auto const& [app, framework] :
         {std::pair{"::APP_STRINGS", "/nowhere"}, std::pair{"/dev/null", "::FRAMEWORK_STRINGS"}}) {
        try {
            factory->LoadStringTables(app, framework, 9);
            // Reached only when LoadStringTables returned without throwing.
            ADD_FAILURE() << app << " " << framework;
        } catch (std::runtime_error const& error) {
            // rfind from position 0 can match only at the start, so this checks that the message
            // begins with the prefix.
            EXPECT_EQ(std::string(error.what()).rfind("Runtime Error : Bad Resource Path : ", 0), 0u) << error.what();
        }
    }
}

TEST(ControlFactoryResourcesTest, AResourcePathForSkinsThrows)
{
    RCPtr<LControlFactory> const factory = LControlFactory::Create("Cindrel");
    EXPECT_THROW(factory->LoadSkins("::APP_SKINS"), std::runtime_error);
    EXPECT_THROW(factory->LoadResources("::", 9), std::runtime_error);
}

}  // namespace
}  // namespace TQ
