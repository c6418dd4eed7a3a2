package citybus.host;

import java.util.ArrayList;
import java.util.HashMap;
import java.util.List;
import java.util.Locale;
import java.util.Map;
import java.util.concurrent.Executors;
import java.util.concurrent.ScheduledExecutorService;
import java.util.concurrent.TimeUnit;

/**
 * A publisher SDK that runs on the device without any network: it answers the
 * game the way the publisher's SDK does, on its own worker thread.
 *
 * <ul>
 * <li>start-up: InitSDKSuccessful (0); Login (1): LoginSuccess (2); logout (23):
 *     LogOut (9); switchAccount (22): onSwitchAccount (10);</li>
 * <li>a banner (4) loads and shows (ad type 2, 500, 501, 503, 504), HideBanner
 *     (14) hides it (508); the splash (11) shows and closes (type 1);</li>
 * <li>a rewarded or hidden video (5, 32) shows (type 4, 503, 504), plays for
 *     {@link #setVideoMillis} ms, pays (509), closes (507) and then sends
 *     onResult (7) "1"; with no video ready it reports 505 and sends "0" at once;</li>
 * <li>an interstitial (3) shows (type 3, 503, 504), closes (507) after
 *     {@link #setIntersMillis} ms and sends onResult "106";</li>
 * <li>the cloud archive: setGameArchive (25, "version_data"), getGameArchive
 *     (26) and ClearGameArchive (31) answer getGameArchive (12) with
 *     {"gameArchive": the version's data};</li>
 * <li>getGameObbRes (12): onResourceResult (8); getBlockedWords (30):
 *     OnSelectResult (13) "true_" and whether the text holds a blocked word.</li>
 * </ul>
 * Every message received is kept in {@link #received} ("type:msg").
 */
public class LocalPublisherSdk implements PublisherSdk {
    // Message codes, game to host.
    static final int LOGIN = 1, SHOW_INTER_VIDEO = 3, BANNER_AD = 4, SHOW_REWARDED_VIDEO = 5, EXIT = 8,
            SHOW_SPLASH = 11, GET_GAME_OBB_RES = 12, HIDE_BANNER = 14, SWITCH_ACCOUNT = 22, ON_LOGOUT = 23,
            SET_GAME_ARCHIVE = 25, GET_GAME_ARCHIVE = 26, GET_BLOCKED_WORDS = 30, CLEAR_GAME_ARCHIVE = 31,
            SHOW_HIDDEN_VIDEO = 32, SUBMIT_EXTRA_DATA = 39;
    // Message codes, host to game.
    static final int INIT_SDK_SUCCESSFUL = 0, LOGIN_SUCCESS = 2, ON_RESULT = 7, ON_RESOURCE_RESULT = 8,
            LOG_OUT = 9, ON_SWITCH_ACCOUNT = 10, ARCHIVE_RESULT = 12, ON_SELECT_RESULT = 13, ON_AD_RESULT = 14;
    // Ad kinds and statuses of the reports.
    static final int SPLASH = 1, BANNER = 2, INTERSTITIAL = 3, VIDEO = 4;
    static final int LOAD = 500, LOAD_S = 501, SHOW = 503, SHOW_S = 504, SHOW_F = 505, CLOSE = 507, HIDE = 508,
            REWARD = 509;
    static final int AD_SOURCE = 1;
    /** The error text of a report when there is no ad to show. */
    public static final String NO_AD = "暂无可用广告";

    private final ScheduledExecutorService worker = Executors.newSingleThreadScheduledExecutor(r -> {
        Thread t = new Thread(r, "publisher-sdk");
        t.setDaemon(true);
        return t;
    });
    private volatile Game game;
    private volatile boolean videoReady = true, hiddenVideoReady = true, intersReady = true;
    private volatile long videoMillis = 0, intersMillis = 0;
    private volatile int channelValue = 0;
    private final List<String> blockedWords = List.of("blocked", "屏蔽");

    // Worker-thread state.
    private boolean loggedIn, banner;
    private final Map<String, String> archive = new HashMap<>();
    private final List<String> received = new ArrayList<>();

    public void setVideoReady(boolean on) { videoReady = on; }
    public void setHiddenVideoReady(boolean on) { hiddenVideoReady = on; }
    public void setIntersReady(boolean on) { intersReady = on; }
    public void setVideoMillis(long ms) { videoMillis = ms; }
    public void setIntersMillis(long ms) { intersMillis = ms; }
    public void setChannelValue(int v) { channelValue = v; }

    /** The messages received so far, "type:msg", in order. */
    public synchronized List<String> received() {
        return new ArrayList<>(received);
    }

    /** The archive kept for a version ("" when there is none). */
    public String archive(String version) {
        try {
            return worker.submit(() -> archive.getOrDefault(version, "")).get();
        } catch (Exception e) {
            throw new IllegalStateException("the SDK worker stopped", e);
        }
    }

    public boolean loggedIn() {
        try {
            return worker.submit(() -> loggedIn).get();
        } catch (Exception e) {
            throw new IllegalStateException("the SDK worker stopped", e);
        }
    }

    @Override
    public void start(Game g) {
        game = g;
        worker.execute(() -> send(INIT_SDK_SUCCESSFUL, ""));
    }

    @Override
    public void stop() {
        game = null;
        worker.shutdownNow();
        try {
            worker.awaitTermination(5, TimeUnit.SECONDS);
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
        }
    }

    @Override
    public void onMessage(int type, String msg) {
        synchronized (this) {
            received.add(type + ":" + msg);
        }
        if (!worker.isShutdown()) worker.execute(() -> handle(type, msg));
    }

    @Override public boolean getIntersFlag() { return intersReady; }
    @Override public boolean getVideoFlag() { return videoReady; }
    @Override public boolean getHiddenVideoFlag() { return hiddenVideoReady; }
    @Override public boolean getNativeIntersFlag() { return false; }
    @Override public boolean getBigNativeFlag() { return false; }
    @Override public boolean isSupportExit() { return true; }
    @Override public boolean isSingleGame() { return true; }
    @Override public boolean getCustomSwitch() { return false; }
    @Override public int requestChannelValue() { return channelValue; }

    private void send(int type, String msg) {
        Game g = game;
        if (g != null) g.send(type, msg);
    }

    private void report(int adType, int status, String code, String error) {
        send(ON_AD_RESULT, "{\"adCode\":" + Json.quote(code) + ",\"adSource\":" + AD_SOURCE + ",\"adType\":" + adType
                + ",\"adStatus\":" + status + ",\"error\":" + Json.quoteOrNull(error) + "}");
    }

    private void later(long ms, Runnable r) {
        worker.schedule(r, ms, TimeUnit.MILLISECONDS);
    }

    private void handle(int type, String msg) {
        switch (type) {
            case LOGIN:
                loggedIn = true;
                send(LOGIN_SUCCESS, "");
                break;
            case ON_LOGOUT:
                loggedIn = false;
                send(LOG_OUT, "");
                break;
            case SWITCH_ACCOUNT:
                send(ON_SWITCH_ACCOUNT, "");
                break;
            case SHOW_SPLASH:
                report(SPLASH, SHOW, "splash_1", null);
                report(SPLASH, SHOW_S, "splash_1", null);
                report(SPLASH, CLOSE, "splash_1", null);
                break;
            case BANNER_AD:
                if (!banner) {
                    banner = true;
                    for (int s : new int[] {LOAD, LOAD_S, SHOW, SHOW_S}) report(BANNER, s, "banner_" + msg, null);
                }
                break;
            case HIDE_BANNER:
                if (banner) {
                    banner = false;
                    report(BANNER, HIDE, "banner_0", null);
                }
                break;
            case SHOW_REWARDED_VIDEO:
            case SHOW_HIDDEN_VIDEO: {
                String code = type == SHOW_HIDDEN_VIDEO ? "hidden_video_1" : "video_1";
                if (!(type == SHOW_HIDDEN_VIDEO ? hiddenVideoReady : videoReady)) {
                    report(VIDEO, SHOW_F, code, NO_AD);
                    send(ON_RESULT, "0");
                    break;
                }
                report(VIDEO, SHOW, code, null);
                report(VIDEO, SHOW_S, code, null);
                later(videoMillis, () -> {
                    report(VIDEO, REWARD, code, null);
                    report(VIDEO, CLOSE, code, null);
                    send(ON_RESULT, "1");
                });
                break;
            }
            case SHOW_INTER_VIDEO:
                if (!intersReady) {
                    report(INTERSTITIAL, SHOW_F, "inters_1", NO_AD);
                    break;
                }
                report(INTERSTITIAL, SHOW, "inters_1", null);
                report(INTERSTITIAL, SHOW_S, "inters_1", null);
                later(intersMillis, () -> {
                    report(INTERSTITIAL, CLOSE, "inters_1", null);
                    send(ON_RESULT, "106");
                });
                break;
            case SET_GAME_ARCHIVE: {
                int cut = msg.indexOf('_');
                String version = cut < 0 ? msg : msg.substring(0, cut);
                String data = cut < 0 ? "" : msg.substring(cut + 1);
                archive.put(version, data);
                send(ARCHIVE_RESULT, "{\"gameArchive\":" + Json.quote(data) + "}");
                break;
            }
            case GET_GAME_ARCHIVE:
                send(ARCHIVE_RESULT, "{\"gameArchive\":" + Json.quote(archive.getOrDefault(msg, "")) + "}");
                break;
            case CLEAR_GAME_ARCHIVE:
                archive.remove(msg);
                send(ARCHIVE_RESULT, "{\"gameArchive\":\"\"}");
                break;
            case GET_GAME_OBB_RES:
                send(ON_RESOURCE_RESULT, "{\"version\":" + Json.quote(msg) + ",\"state\":\"ready\"}");
                break;
            case GET_BLOCKED_WORDS: {
                String text = msg.toLowerCase(Locale.ROOT);
                boolean contains = false;
                for (String w : blockedWords) contains |= text.contains(w);
                send(ON_SELECT_RESULT, "true_" + contains);
                break;
            }
            default:
                break;  // analytics, vibration, pages: nothing to answer
        }
    }
}
