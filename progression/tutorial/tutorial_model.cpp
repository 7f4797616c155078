/*
 * Turns the script's JSON, from the resources or from a string, into a model whose two battles can
 * be indexed. Both entry points share one conversion step, and each failure they catch ends as a
 * logged error and an empty optional, so callers test the result.
 */
#include "progression/tutorial/tutorial_model.hpp"

#include "engine/assets/text_resources.hpp"
#include "engine/core/log.hpp"
#include "foundation/models/model_json.hpp"

#include <exception>
#include <string>

namespace brindlemark {
namespace {

std::optional<TutorialModel> read(const Json& json) {
    try {
        // Stages is not checked here: an empty list passes, so whoever indexes it must check the
        // bounds.
        TutorialModel model = FromJson<TutorialModel>(json);
        // The service and the presenter index the two battles directly.
        if (model.Missions.size() < 2) {
            brindle::Log::Error(std::string(TutorialModel::RESOURCE) + ": at Missions: expected two missions, found " +
                                std::to_string(model.Missions.size()));
            return std::nullopt;
        }
        return model;
    } catch (const ModelJsonError& error) {
        brindle::Log::Error(std::string(TutorialModel::RESOURCE) + ": at " +
                            (error.Path().empty() ? std::string("the root") : error.Path()) + ": " + error.Reason());
    }
    return std::nullopt;
}

}  // namespace

std::optional<TutorialModel> TutorialModel::Load(const brindle::TextResources& resources) {
    // Conversion errors are already handled inside read(); this catch is for what reading the
    // resource or parsing its text throws.
    try {
        return read(resources.ReadJson(RESOURCE));
    } catch (const std::exception& error) {
        brindle::Log::Error(error.what());
    }
    return std::nullopt;
}

std::optional<TutorialModel> TutorialModel::Parse(std::string_view text) {
    try {
        return read(brindle::TextResources::ParseJson(text, RESOURCE));
    } catch (const std::exception& error) {
        brindle::Log::Error(error.what());
    }
    return std::nullopt;
}

}  // namespace brindlemark
