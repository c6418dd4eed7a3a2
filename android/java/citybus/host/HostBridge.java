package citybus.host;

import java.util.concurrent.atomic.AtomicBoolean;

/**
 * The host activity's side of the bridge to the game's native code.
 *
 * Game to host: the native code calls {@link #ReciveMessageFromHost} with a
 * message type code and a payload, and the nine query methods, on the game's
 * main thread. They go straight to the publisher SDK. Before any of them it
 * calls {@link #onGameReady}, on which the SDK starts.
 *
 * Host to game: {@link #sendToGame} wraps a type and a text as the JSON
 * message the game's receiver reads and hands it to {@link #nativeDeliver},
 * which queues the call for the game's main thread and returns at once. Any
 * Java thread may call it.
 *
 * On the device the activity owns one bridge (or is one: an activity class with
 * these methods serves the same); on the desktop a test makes it.
 */
public class HostBridge implements PublisherSdk.Game {
    /** The scene object and method that take the SDK's messages. */
    public static final String RECEIVER = "KesReceive";
    public static final String RECEIVER_METHOD = "recieveMessageFromAndroid";

    private final PublisherSdk sdk;
    private final AtomicBoolean started = new AtomicBoolean();

    public HostBridge(PublisherSdk sdk) {
        this.sdk = sdk;
    }

    /**
     * Starts the SDK, once (a second call does nothing); its start-up result
     * reaches the game as a message. Call it when the game says it is ready
     * ({@link #onGameReady}): a message sent before the game's receiver exists
     * is lost.
     */
    public void start() {
        if (started.compareAndSet(false, true)) sdk.start(this);
    }

    /**
     * The game's native side has made its SDK manager and the receiver of the
     * SDK's messages: the moment to start the SDK. Called by the game on its
     * main thread, again when it makes its manager again; the SDK starts only
     * the first time. An SDK that must start on the UI thread posts its work
     * there itself, keeping the order of the game's messages.
     */
    public void onGameReady() {
        start();
    }

    /** Stops the SDK; call it before the game's native side goes (the activity's onDestroy). */
    public void stop() {
        sdk.stop();
    }

    // ------------------------------------------------------------ game to host

    public void ReciveMessageFromHost(int type, String msg) {
        sdk.onMessage(type, msg == null ? "" : msg);
    }

    public boolean getIntersFlag() { return sdk.getIntersFlag(); }
    public boolean getVideoFlag() { return sdk.getVideoFlag(); }
    public boolean getHiddenVideoFlag() { return sdk.getHiddenVideoFlag(); }
    public boolean getNativeIntersFlag() { return sdk.getNativeIntersFlag(); }
    public boolean getBigNativeFlag() { return sdk.getBigNativeFlag(); }
    public boolean isSupportExit() { return sdk.isSupportExit(); }
    public boolean isSingleGame() { return sdk.isSingleGame(); }
    public boolean getCustomSwitch() { return sdk.getCustomSwitch(); }
    public int requestChannelValue() { return sdk.requestChannelValue(); }

    // ------------------------------------------------------------ host to game

    @Override
    public void send(int type, String msg) {
        sendToGame(type, msg);
    }

    public static void sendToGame(int type, String msg) {
        nativeDeliver(RECEIVER, RECEIVER_METHOD, message(type, msg));
    }

    /** {"type": type, "msg": msg} as the receiver reads it. */
    public static String message(int type, String msg) {
        return "{\"type\":" + type + ",\"msg\":" + Json.quote(msg == null ? "" : msg) + "}";
    }

    /**
     * Queues {@code method}(text) on the game's scene object {@code object}, to
     * run on the game's main thread in the order of the calls. Registered by
     * the game's native library when it is loaded.
     */
    public static native void nativeDeliver(String object, String method, String text);
}
