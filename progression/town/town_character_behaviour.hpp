#pragma once

#include "engine/di/i_injectable.hpp"
#include "engine/scene/component.hpp"
#include "foundation/factories/i_model_holder.hpp"
#include "progression/town/i_town_objects.hpp"
#include "progression/town/town_character_model.hpp"

#include <memory>
#include <optional>

namespace brindle {
class Container;
struct Vector3;
}  // namespace brindle

namespace brindlemark {

class CharacterView;
class IPath;
class ITimeService;
class TownCharacterStateMachine;

/// A townsperson: walks between the town's places and plays its little scenes, one action of its repertoire after
/// another (chosen at random), until it has performed Limit of them; then it idles for good. Its states tick in the
/// physics step while game time runs.
class TownCharacterBehaviour : public brindle::Component,
                               public brindle::IInjectable,
                               public IModelHolder,
                               public ITownObjects {
public:
    /// The walkers' pace, in hundreds of world units per second.
    static constexpr float WALK_SPEED = 0.4f;

    TownCharacterBehaviour();
    ~TownCharacterBehaviour() override;

    /// Resolves the game clock and the path grid.
    void Inject(brindle::Container& container) override;
    /// Both must outlive the walker.
    void Inject(const ITimeService& timeService, const IPath& gameGrid);

    /// Takes the walker's record (a TownCharacterModel) and makes its view and states.
    void SetModel(const std::any& model) override;
    /// Starts with the first action.
    void StartAction(CityManager& cityManager) override;
    /// Walks to a point along the grid.
    void Move(const brindle::Vector3& target);
    /// Idles without end.
    void Stop();
    void Destroy() override;

    // For the town and tests.
    int ActionsCount() const { return _actionsCount; }
    int StepIndex() const { return _index; }
    const std::optional<TownCharacterAction>& CurrentAction() const { return _currentAction; }
    /// The running state's id (TownCharacterStateMachine).
    int State() const;

protected:
    void FixedUpdate() override;

private:
    void chooseAction();
    void performStep();
    void handleStateFinished(int code);

    const ITimeService* _timeService = nullptr;
    const IPath* _gameGrid = nullptr;
    CityManager* _cityManager = nullptr;
    CharacterView* _view = nullptr;
    std::unique_ptr<TownCharacterStateMachine> _stateMachine;
    std::optional<TownCharacterModel> _model;
    std::optional<TownCharacterAction> _currentAction;
    int _index = 0;
    int _actionsCount = 0;
};

}  // namespace brindlemark
