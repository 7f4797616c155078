/*
 * Puts a loading splash, a repeat after transport failures and analytics events around another
 * backend client. Most calls pack their arguments into a send function and go through wrapped,
 * which draws one request id, to attempt, which sends. A transport failure goes to the splash,
 * whose retry runs attempt again with the same id; other answers end at the callback. Login, the
 * balance and player loads and the account id are forwarded directly. Pending answers watch _alive
 * so that they do nothing once the client is gone.
 */
#include "progression/backend/retrying_backend_client.hpp"

#include "engine/core/guid.hpp"
#include "foundation/services/analytics_adapter.hpp"
#include "foundation/services/game_model_service.hpp"
#include "progression/loading_splash_behaviour.hpp"

#include <string_view>
#include <utility>

namespace brindlemark {

// Borrows the inner client, which must outlive this object.
RetryingBackendClient::RetryingBackendClient(IBackendClient& innerClient,
                                             brindle::Ref<LoadingSplashBehaviour> loadingSplash,
                                             AnalyticsAdapter& analyticsAdapter,
                                             const GameModelService& gameModelService)
    : _innerClient(innerClient),
      _loadingSplash(std::move(loadingSplash)),
      _analyticsAdapter(analyticsAdapter),
      _gameModelService(gameModelService) {}

// Owns the inner client. _innerClient is bound to the object held by _ownedClient, so _ownedClient
// must be declared first: members are built in declaration order, not in the order written here.
RetryingBackendClient::RetryingBackendClient(std::unique_ptr<IBackendClient> innerClient,
                                             brindle::Ref<LoadingSplashBehaviour> loadingSplash,
                                             AnalyticsAdapter& analyticsAdapter,
                                             const GameModelService& gameModelService)
    : _ownedClient(std::move(innerClient)),
      _innerClient(*_ownedClient),
      _loadingSplash(std::move(loadingSplash)),
      _analyticsAdapter(analyticsAdapter),
      _gameModelService(gameModelService) {}

RetryingBackendClient::~RetryingBackendClient() = default;

// Draws the request id once per call, so that every repeat in attempt carries the same one. The
// std::type_identity_t parameters take no part in deduction: callers name the result types and can
// pass plain lambdas, which then convert.
template <typename... R>
void RetryingBackendClient::wrapped(bool silent, std::type_identity_t<Send<R...>> send,
                                    std::type_identity_t<Callback<R...>> callback,
                                    std::type_identity_t<OnSuccess<R...>> onSuccess) {
    attempt<R...>(silent, brindle::Guid::NewGuid().ToString(), std::move(send), std::move(callback),
                  std::move(onSuccess));
}

// Sends once and arranges its own repeat. The answer keeps copies of all that the repeat needs, so
// nothing depends on this call's stack, whether the answer arrives at once or much later.
template <typename... R>
void RetryingBackendClient::attempt(bool silent, std::string requestId, Send<R...> send, Callback<R...> callback,
                                    OnSuccess<R...> onSuccess) {
    if (LoadingSplashBehaviour* splash = _loadingSplash.Get()) splash->StartLoading(silent);
    // The attempt is sent from a copy: the answer keeps `send` for the repeat, and may run before this returns.
    Send<R...> sendNow = send;
    // Set right before sending, since the inner client is told the id apart from the call itself;
    // it is cleared again below.
    _innerClient.UseRequestId(requestId);
    sendNow([this, alive = std::weak_ptr<bool>(_alive), silent, requestId, send = std::move(send),
             callback = std::move(callback), onSuccess = std::move(onSuccess)](const BackendError& error, R... result) {
        // Comes before any use of this, which may be dangling by now; the callback is then not
        // called either.
        if (alive.expired()) return;
        LoadingSplashBehaviour* splash = _loadingSplash.Get();
        // Only a transport failure is repeated; other errors go to the callback. Without a splash
        // there is nothing to start the repeat, so a transport failure is then delivered to the
        // callback as well.
        if (error && splash && IsTransportFailure(*error)) {
            // The client may go away before the splash runs the retry, so alive is tested again.
            // The captures are copied, not moved, as the enclosing lambda is not mutable.
            splash->RetryLoading(*error, [this, alive, silent, requestId, send, callback, onSuccess] {
                if (!alive.expired()) attempt<R...>(silent, requestId, send, callback, onSuccess);
            });
            // The call is still open: neither its callback nor FinishLoading has run, and both are
            // left to a later attempt.
            return;
        }
        // Runs before the result is moved into the callback, and before the callback can change
        // game state, which the hook of UpgradeTower depends on.
        if (!error && onSuccess) onSuccess(result...);
        if (splash) splash->FinishLoading();
        callback(error, std::move(result)...);
    });
    // An attempt that sent nothing (an overtaken save) leaves no id behind for an unrelated call.
    _innerClient.UseRequestId({});
}

// Forwarded without splash, repeat or request id, so a transport failure is not repeated here but
// goes to the caller.
void RetryingBackendClient::Login(Callback<> callback) { _innerClient.Login(std::move(callback)); }

void RetryingBackendClient::LoadBalanceData(Callback<std::optional<BalanceData>> callback) {
    _innerClient.LoadBalanceData(std::move(callback));
}

void RetryingBackendClient::LoadPlayerModel(Callback<std::optional<LoadPlayerModelResult>> callback) {
    _innerClient.LoadPlayerModel(std::move(callback));
}

std::optional<std::string> RetryingBackendClient::GetAccountID() const { return _innerClient.GetAccountID(); }

// A later save replaces an earlier one. Say save 1 fails and save 2 is asked for before the
// repeat: the repeat compares 1 with the counter, now 2, and sends nothing, so old assignments
// cannot overwrite newer ones.
void RetryingBackendClient::SaveAssignments(const PlayerModel& model, Callback<> callback) {
    // The model is kept as it was when the save was asked for; the caller's object may be gone by the repeat.
    const std::uint64_t save = ++_assignmentsSaves;
    // Shared because the send function is copied for each attempt; the copies then hold one model
    // between them.
    auto kept = std::make_shared<const PlayerModel>(model);
    wrapped<>(
        true,
        [this, save, kept](Callback<> answer) {
            // Answers without an error, so the overtaken call still finishes its loading and its
            // callback runs as for a success.
            if (save != _assignmentsSaves) {
                answer(std::nullopt);
                return;
            }
            _innerClient.SaveAssignments(*kept, std::move(answer));
        },
        std::move(callback));
}

// The tutorial data is captured by value, as the reference may not last until a repeat.
void RetryingBackendClient::SaveTutorial(const TutorialData& tutorialData, Callback<> callback) {
    wrapped<>(
        true, [this, tutorialData](Callback<> answer) { _innerClient.SaveTutorial(tutorialData, std::move(answer)); },
        std::move(callback));
}

void RetryingBackendClient::ResetReadonlyPlayerData(Callback<> callback) {
    wrapped<>(
        true, [this](Callback<> answer) { _innerClient.ResetReadonlyPlayerData(std::move(answer)); },
        std::move(callback));
}

void RetryingBackendClient::GetMissions(Callback<std::optional<MissionsData>> callback) {
    wrapped<std::optional<MissionsData>>(
        true, [this](Callback<std::optional<MissionsData>> answer) { _innerClient.GetMissions(std::move(answer)); },
        std::move(callback));
}

void RetryingBackendClient::LoadShopContent(Callback<std::optional<ShopContent>> callback) {
    wrapped<std::optional<ShopContent>>(
        true, [this](Callback<std::optional<ShopContent>> answer) { _innerClient.LoadShopContent(std::move(answer)); },
        std::move(callback));
}

void RetryingBackendClient::LoadResourcesShopContent(Callback<std::optional<ResourcesShopContent>> callback) {
    wrapped<std::optional<ResourcesShopContent>>(
        true,
        [this](Callback<std::optional<ResourcesShopContent>> answer) {
            _innerClient.LoadResourcesShopContent(std::move(answer));
        },
        std::move(callback));
}

void RetryingBackendClient::Purchase(std::shared_ptr<SellingItemModel> item,
                                     Callback<std::shared_ptr<SellingItemModel>> callback) {
    // Read here because the item is shared and could change before the answer; a null item gives
    // an empty kind instead of being dereferenced.
    const std::string kind = item ? item->Kind : std::string();
    wrapped<std::shared_ptr<SellingItemModel>>(
        true,
        [this, item](Callback<std::shared_ptr<SellingItemModel>> answer) {
            _innerClient.Purchase(item, std::move(answer));
        },
        std::move(callback),
        [this, kind](const std::shared_ptr<SellingItemModel>&) {
            _analyticsAdapter.AddEvent("Purchase", Json{{"Item", kind}});
        });
}

// Unlike Purchase, this copies the whole item; its event has the same name but carries the item's
// id instead of a kind.
void RetryingBackendClient::ResourcesPurchase(const ResourcesShopItemModel& item,
                                              Callback<std::optional<ResourceAmounts>> callback) {
    wrapped<std::optional<ResourceAmounts>>(
        false,
        [this, item](Callback<std::optional<ResourceAmounts>> answer) {
            _innerClient.ResourcesPurchase(item, std::move(answer));
        },
        std::move(callback),
        [this, id = item.Id](const std::optional<ResourceAmounts>&) {
            _analyticsAdapter.AddEvent("Purchase", Json{{"Item", id}});
        });
}

// The event is added before the callback runs. At level 4 it reports 5; after a callback that
// raises the level it would report 6.
void RetryingBackendClient::UpgradeTower(Callback<bool> callback) {
    wrapped<bool>(
        false, [this](Callback<bool> answer) { _innerClient.UpgradeTower(std::move(answer)); }, std::move(callback),
        [this](const bool&) {
            // The level the player reaches: the caller raises it only after this answer.
            _analyticsAdapter.AddEvent("Upgrade tower",
                                       Json{{"Level", _gameModelService.PlayerModel.Properties.Level + 1}});
        });
}

// A repeat carries the same request id and the same three values, so the backend can tell it from
// a second battle.
void RetryingBackendClient::FinishBattle(Callback<std::optional<FinishBattleResult>> callback, bool won, int missionId,
                                         int power) {
    wrapped<std::optional<FinishBattleResult>>(
        true,
        [this, won, missionId, power](Callback<std::optional<FinishBattleResult>> answer) {
            _innerClient.FinishBattle(std::move(answer), won, missionId, power);
        },
        std::move(callback));
}

// The list is copied into the send function; none is passed on as none, not as an empty list.
void RetryingBackendClient::UpdateSpellsPersistents(
    const std::optional<std::vector<SpellPersistentModel>>& clientPersistents,
    Callback<std::optional<std::vector<SpellPersistentModel>>> callback) {
    wrapped<std::optional<std::vector<SpellPersistentModel>>>(
        true,
        [this, clientPersistents](Callback<std::optional<std::vector<SpellPersistentModel>>> answer) {
            _innerClient.UpdateSpellsPersistents(clientPersistents, std::move(answer));
        },
        std::move(callback));
}

void RetryingBackendClient::BuySpellCharge(const std::string& kind,
                                           Callback<std::optional<BuySpellChargeResult>> callback) {
    wrapped<std::optional<BuySpellChargeResult>>(
        false,
        [this, kind](Callback<std::optional<BuySpellChargeResult>> answer) {
            _innerClient.BuySpellCharge(kind, std::move(answer));
        },
        std::move(callback),
        [this, kind](const std::optional<BuySpellChargeResult>&) {
            _analyticsAdapter.AddEvent("Buy spell charge", Json{{"Spell", kind}});
        });
}

void RetryingBackendClient::UpdateDefendersPersistents(
    const std::optional<std::vector<DefenderPersistentModel>>& clientPersistents,
    Callback<std::optional<std::vector<DefenderPersistentModel>>> callback) {
    wrapped<std::optional<std::vector<DefenderPersistentModel>>>(
        true,
        [this, clientPersistents](Callback<std::optional<std::vector<DefenderPersistentModel>>> answer) {
            _innerClient.UpdateDefendersPersistents(clientPersistents, std::move(answer));
        },
        std::move(callback));
}

void RetryingBackendClient::BuyDefenderHeal(const std::string& kind, const std::string& id,
                                            Callback<std::optional<BuyDefenderHealResult>> callback) {
    wrapped<std::optional<BuyDefenderHealResult>>(
        false,
        [this, kind, id](Callback<std::optional<BuyDefenderHealResult>> answer) {
            _innerClient.BuyDefenderHeal(kind, id, std::move(answer));
        },
        std::move(callback),
        [this, kind](const std::optional<BuyDefenderHealResult>&) {
            _analyticsAdapter.AddEvent("Buy defender heal", Json{{"Defender", kind}});
        });
}

void RetryingBackendClient::BuyAllDefendersHeal(Callback<std::optional<BuyDefenderHealResult>> callback) {
    wrapped<std::optional<BuyDefenderHealResult>>(
        false,
        [this](Callback<std::optional<BuyDefenderHealResult>> answer) {
            _innerClient.BuyAllDefendersHeal(std::move(answer));
        },
        std::move(callback),
        [this](const std::optional<BuyDefenderHealResult>&) { _analyticsAdapter.AddEvent("Buy all defenders heal"); });
}

// The catalog goes to the backend only; the event names just the kind.
void RetryingBackendClient::Upgrade(const std::string& kind, const std::string& catalog,
                                    Callback<std::optional<UpgradeResult>> callback) {
    wrapped<std::optional<UpgradeResult>>(
        false,
        [this, kind, catalog](Callback<std::optional<UpgradeResult>> answer) {
            _innerClient.Upgrade(kind, catalog, std::move(answer));
        },
        std::move(callback),
        [this, kind](const std::optional<UpgradeResult>&) {
            _analyticsAdapter.AddEvent("Upgrade item", Json{{"Item", kind}});
        });
}

void RetryingBackendClient::GetQuestsPersistents(Callback<std::optional<std::vector<QuestPersistentModel>>> callback) {
    wrapped<std::optional<std::vector<QuestPersistentModel>>>(
        true,
        [this](Callback<std::optional<std::vector<QuestPersistentModel>>> answer) {
            _innerClient.GetQuestsPersistents(std::move(answer));
        },
        std::move(callback));
}

void RetryingBackendClient::SendQuestUpdate(const std::string& kind, int level, int count, Callback<> callback) {
    wrapped<>(
        true,
        [this, kind, level, count](Callback<> answer) {
            _innerClient.SendQuestUpdate(kind, level, count, std::move(answer));
        },
        std::move(callback));
}

// Has no success hook, so closing a quest adds no analytics event here, unlike the other calls
// that pass false for silent.
void RetryingBackendClient::CloseQuest(const std::string& kind, int level,
                                       Callback<std::optional<ResourceAmounts>> callback) {
    wrapped<std::optional<ResourceAmounts>>(
        false,
        [this, kind, level](Callback<std::optional<ResourceAmounts>> answer) {
            _innerClient.CloseQuest(kind, level, std::move(answer));
        },
        std::move(callback));
}

}  // namespace brindlemark
