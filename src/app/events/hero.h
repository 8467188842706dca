/*
 * Declares the hooks around the player's own hero. The Events half announces what happens to the
 * hero, to riding, automatic battle and the team; the Functions half carries update requests and
 * lookups. Both halves have a struct named Hero, so a name such as Events::Hero must be qualified.
 * The hooks are static inline members and so hold their handlers for the whole program, not for
 * one hero: a handler that belongs to one hero has to be detached when that hero goes.
 */
#pragma once

#include "app/events/tables.h"
#include "base/math/vector.h"
#include "base/value.h"

namespace velk::ZoEGame::Events {

struct Hero {
    static inline SafeAction<> OnHeroCreated;
    static inline SafeAction<std::int64_t> OnHeroDisposed;
    static inline SafeAction<std::int64_t> OnHeroDied;
    static inline SafeAction<> OnHeroRevived;
    // Client and server battle states arrive through two hooks of the same type, so check which
    // one a handler is attached to.
    static inline SafeAction<bool> OnHeroClientInbattle;
    static inline SafeAction<bool> OnHeroServerInbattle;
    static inline SafeAction<int> OnHeroComboCount;
    static inline SafeAction<Vector2> OnHeroMoveDir;
    static inline SafeAction<> OnHeroMoveSkill;
    static inline SafeAction<bool> OnHeroStop;
    static inline SafeAction<> OnHeroMoveing;
    static inline SafeAction<std::int64_t> OnHostileChanged;
    static inline SafeAction<std::int64_t> OnNetureChanged;
    static inline SafeAction<> OnPositionSynced;
    // The points are lent by reference for the call; copy them to follow the path later.
    static inline SafeAction<const std::vector<Vector3>&> OnJumpPoints;
    static inline SafeAction<> OnNotifyRouteStart;
    static inline SafeAction<> OnNotifyRouteStop;
    static inline SafeAction<std::int64_t, int> OnQingGongStart;
    static inline SafeAction<> OnQingGongEnd;
    static inline SafeAction<int> OnEnterArea;
    static inline SafeAction<int> OnLeaveArea;
    static inline SafeAction<> OnSwithPKModeResult;
    static inline SafeAction<bool> OnStaringChange;
    static inline SafeAction<std::int64_t, bool> OnPreEnterVehicle;
    static inline SafeAction<std::int64_t> OnTriggerEntered;
    static inline SafeAction<std::int64_t> OnTriggerExited;
    // The answer is a list of loosely typed values, so both its length and the type of its
    // elements need checking at run time.
    static inline SafeFunc<int, bool, std::vector<Value>> OnTitleColor;
    static inline SafeFunc<int, Vector3> GetArtifactPos;
    static inline SafeAction<float, bool> OnChangePetOutside;
};

struct Ride {
    static inline SafeAction<bool> OnHeroMountStateChange;
    static inline SafeAction<bool> OnHeroRideFuncOpen;
    static inline SafeAction<bool> OnHeroCanRideLand;
    static inline SafeAction<bool> OnHeroCantDismount;
};

struct AutoBattle {
    static inline SafeAction<bool> OnAutoBattleChanged;
    static inline SafeAction<bool> OnAutoBattleFight;
    // Ids and flags come in two separate lists, and nothing in the types ties their lengths
    // together; a handler that pairs them by position should compare the sizes first. A vector of
    // bool packs its elements, so no pointer to one flag can be taken.
    static inline SafeAction<std::int64_t, const std::vector<std::int64_t>&, const std::vector<bool>&>
        OnUpdateTeamFollow;
    static inline SafeAction<> UpdateFollowState;
};

struct Team {
    static inline SafeAction<> OnTeamMemberUpdate;
    // Takes the 64-bit id, not one of the int numbers that other lookups use.
    static inline SafeFunc<std::int64_t, bool> IsTeamMember;
};

struct QingGong {
    static inline SafeAction<int> OnQingGongCheck;
};

struct WayJump {
    // The Value is a reference and must be copied if the jump is carried out after the call
    // returns.
    static inline SafeAction<int, const Value&> Jump;
};

}  // namespace velk::ZoEGame::Events

namespace velk::ZoEGame::Functions {

struct Hero {
    static inline SafeFunc<std::vector<int>> GetHeroEquipedList;
    // A plain Action, unlike the other hooks in this header, so don't count on whatever SafeAction
    // adds when calling it.
    static inline Action<> Jump;
    static inline SafeAction<> RefreshWorldLevel;
    static inline SafeAction<> RefreshCreatureLevel;
    static inline SafeAction<> OnSCInitRoleBaseData;
    // Like the other updates with two arguments of one type, this compiles with the two swapped,
    // so keep the order the same in callers and handlers.
    static inline SafeAction<int, int> UpdateHeroLevel;
    // Experience is 64 bits wide where the level is an int; a handler that takes int would cut off
    // totals above 2147483647.
    static inline SafeAction<std::int64_t, std::int64_t> UpdateHeroExp;
    static inline SafeAction<float, float> UpdateHeroHP;
    static inline SafeAction<float, float> UpdateHeroMaxHP;
    static inline SafeAction<float, float> UpdateHeroMP;
    static inline SafeAction<float, float> UpdateHeroMaxMP;
    static inline SafeAction<int, int> UpdateHeroVigor;
    // Passes a single number, unlike the health and mana updates around it, so their handlers
    // don't fit here.
    static inline SafeAction<float> UpdateHeroShield;
    static inline SafeAction<float, float> UpdateHeroXP;
    static inline SafeAction<int, int> UpdateHeroSP;
    static inline SafeAction<int, int> UpdateHeroMaxSP;
    static inline SafeAction<int, int> UpdateHeroPeculiarTitle;
    static inline SafeAction<> UpdateHeroPKMode;
    static inline SafeAction<> UpdateHeroAura;
    static inline SafeAction<> UpdateHeroName;
    static inline SafeAction<int, int> UpdateHeroProfessionSn;
    static inline SafeAction<int> HeroAddAura;
    static inline SafeAction<int> HeroRemoveAura;
    static inline SafeAction<int, int> UpdateHeroVipLevel;
    static inline SafeAction<std::int64_t, std::int64_t> UpdateHeroVipExp;
    static inline SafeAction<bool> ConnectedCenterServerChange;
    static inline SafeFunc<int, int> GetBackAccSkinModelSn;
    // Check the number of floats before indexing, since the type doesn't promise a count.
    static inline SafeFunc<int, std::vector<float>> GetBackAccSkinModelParam;
    static inline SafeFunc<int, std::optional<std::string>> GetPhotoFilter;
    static inline SafeAction<> OnRelationProtectChange;
    static inline SafeFunc<std::int64_t, bool> GetIsSpecialRelation;
    static inline SafeAction<std::int64_t> OnSpecialRelationChange;
    static inline SafeAction<> OnBattleFlagChange;
    static inline SafeAction<int, int> OnUpdateEvil;
    static inline SafeAction<> OnUpdateEvilLevel;
    // The two lookups share one type, so mixing them up compiles. Test the pointer for null before
    // use, as there may be no hero, and don't hold it for long: it keeps the object alive.
    static inline SafeFunc<std::shared_ptr<ZoEngine::IZoEActorEntity>> GetHeroActor;
    static inline SafeFunc<std::shared_ptr<ZoEngine::IZoEActorEntity>> GetHeroEntity;
    static inline SafeFunc<bool> CheckHeroCanPlayFootStep;
    static inline SafeFunc<bool> CheckVehiclePassenger;
    static inline SafeFunc<bool> IsMountReady;
};

}  // namespace velk::ZoEGame::Functions
