// WireCodes: the one definition of the protocol between the game and the
// native publisher SDK: the message type codes each way, the ad kinds and
// statuses of an ad report, the ad network code, the scene object and method
// that receive the native side's messages and the activity methods the game
// calls. SendAndroid, FromAndroid and AdParams expand these tables into their
// named constants; the desktop SDK simulator answers with the same names; the
// Java side of the bridge (android/java/citybus/host) writes its constants by
// hand under the Java names of the second column, and a test of the SDK layer
// (WireCodesTest) reads those sources and holds every one of them to these
// tables.
//
// Each table row: X(name in the game, name on the Java side, code). None of
// these may change: the native side speaks them.
#pragma once

// Game to native: the type of a coded message ("reserved": defined for the
// native side's sake, never sent).
#define KES_WIRE_TO_NATIVE(X)                                  \
  X(InitSDK, INIT_SDK, 0) /* reserved */                       \
  X(Login, LOGIN, 1)                                           \
  X(ShowInterVideo, SHOW_INTER_VIDEO, 3)                       \
  X(BannerAD, BANNER_AD, 4)                                    \
  X(ShowRewardedVideo, SHOW_REWARDED_VIDEO, 5)                 \
  X(Exit, EXIT, 8)                                             \
  X(ShowSplash, SHOW_SPLASH, 11)                               \
  X(getGameObbRes, GET_GAME_OBB_RES, 12)                       \
  X(OpenMoment, OPEN_MOMENT, 13)                               \
  X(HideBanner, HIDE_BANNER, 14)                               \
  X(getBigNativeFlag, GET_BIG_NATIVE_FLAG, 15) /* reserved */  \
  X(hideBigNative, HIDE_BIG_NATIVE, 16)                        \
  X(checkBigNative, CHECK_BIG_NATIVE, 17)                      \
  X(OpenMoreGame, OPEN_MORE_GAME, 18)                          \
  X(showBigNative, SHOW_BIG_NATIVE, 19)                        \
  X(UmCustomEvent, UM_CUSTOM_EVENT, 20)                        \
  X(UmCustomEvents, UM_CUSTOM_EVENTS, 21) /* reserved */       \
  X(switchAccount, SWITCH_ACCOUNT, 22)                         \
  X(onLogout, ON_LOGOUT, 23)                                   \
  X(UmRegisterEvent, UM_REGISTER_EVENT, 24)                    \
  X(setGameArchive, SET_GAME_ARCHIVE, 25)                      \
  X(getGameArchive, GET_GAME_ARCHIVE, 26)                      \
  X(showNativeInters, SHOW_NATIVE_INTERS, 27)                  \
  X(setVibrator, SET_VIBRATOR, 28)                             \
  X(getBlockedWords, GET_BLOCKED_WORDS, 30)                    \
  X(ClearGameArchive, CLEAR_GAME_ARCHIVE, 31)                  \
  X(showHiddenVideo, SHOW_HIDDEN_VIDEO, 32)                    \
  X(ShowFloatIcon, SHOW_FLOAT_ICON, 34)                        \
  X(HideFloatIcon, HIDE_FLOAT_ICON, 35)                        \
  X(SelectmutualPush, SELECT_MUTUAL_PUSH, 37)                  \
  X(setUserProperty, SET_USER_PROPERTY, 38) /* reserved */     \
  X(submitExtraData, SUBMIT_EXTRA_DATA, 39)                    \
  X(showProtocol, SHOW_PROTOCOL, 40)            /* reserved */ \
  X(showUserAgreement, SHOW_USER_AGREEMENT, 41) /* reserved */ \
  X(ShowNativeLucency, SHOW_NATIVE_LUCENCY, 42)                \
  X(HideNativeLucency, HIDE_NATIVE_LUCENCY, 43)

// Native to game: the "type" of a message to the receiver.
#define KES_WIRE_FROM_NATIVE(X)                \
  X(InitSDKSuccessful, INIT_SDK_SUCCESSFUL, 0) \
  X(InitSDKFail, INIT_SDK_FAIL, 1)             \
  X(LoginSuccess, LOGIN_SUCCESS, 2)            \
  X(LoginFail, LOGIN_FAIL, 3)                  \
  X(Exit, EXIT_OUT, 4)                         \
  X(onResult, ON_RESULT, 7)                    \
  X(onResourceResult, ON_RESOURCE_RESULT, 8)   \
  X(LogOut, LOG_OUT, 9)                        \
  X(onSwitchAccount, ON_SWITCH_ACCOUNT, 10)    \
  X(getGameArchive, ARCHIVE_RESULT, 12)        \
  X(OnSelectResult, ON_SELECT_RESULT, 13)      \
  X(onAdResult, ON_AD_RESULT, 14)

// The "adType" of an ad report.
#define KES_WIRE_AD_TYPES(X)               \
  X(AD_TYPE_UNKNOW, UNKNOWN, 0)            \
  X(AD_TYPE_SPLASH, SPLASH, 1)             \
  X(AD_TYPE_BANNER, BANNER, 2)             \
  X(AD_TYPE_INTERSTITIAL, INTERSTITIAL, 3) \
  X(AD_TYPE_VIDEO, VIDEO, 4)               \
  X(AD_TYPE_NATIVE, NATIVE, 5)             \
  X(AD_TYPE_FLOAT_ICON, FLOAT_ICON, 6)     \
  X(AD_TYPE_NATIVE_LUCENCY, NATIVE_LUCENCY, 7)

// The "adStatus" of an ad report.
#define KES_WIRE_AD_STATUSES(X) \
  X(AD_LOAD, LOAD, 500)         \
  X(AD_LOAD_S, LOAD_S, 501)     \
  X(AD_LOAD_F, LOAD_F, 502)     \
  X(AD_SHOW, SHOW, 503)         \
  X(AD_SHOW_S, SHOW_S, 504)     \
  X(AD_SHOW_F, SHOW_F, 505)     \
  X(AD_CLICK, CLICK, 506)       \
  X(AD_CLOSE, CLOSE, 507)       \
  X(AD_HIDE, HIDE, 508)         \
  X(AD_REWARD, REWARD, 509)     \
  X(AD_SKIP, SKIP, 510)

namespace KesSDK::wire {

// The "adSource" the local and simulated SDKs report (one ad network).
constexpr int kAdSource = 1;

// The scene object that receives the native side's messages, and its
// operation taking the {"type", "msg"} text.
constexpr const char* kReceiver = "KesReceive";
constexpr const char* kReceiverMethod = "recieveMessageFromAndroid";

// The activity method that takes a coded message (int type, string payload).
constexpr const char* kMessageMethod = "ReciveMessageFromHost";

// The activity's queries, answered at once: eight booleans and the channel value.
// clang-format off
#define KES_WIRE_BOOL_QUERIES(X) \
  X(getIntersFlag)               \
  X(getVideoFlag)                \
  X(getHiddenVideoFlag)          \
  X(getNativeIntersFlag)         \
  X(getBigNativeFlag)            \
  X(isSupportExit)               \
  X(isSingleGame)                \
  X(getCustomSwitch)
// clang-format on
#define KES_WIRE_INT_QUERIES(X) X(requestChannelValue)

}  // namespace KesSDK::wire
