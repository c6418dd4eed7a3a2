package citybus;

import android.os.Bundle;

import citybus.host.HostBridge;
import citybus.host.LocalPublisherSdk;
import citybus.host.PublisherSdk;

import org.libsdl.app.SDLActivity;

/**
 * The game's activity: SDL's activity, which loads the game's native library
 * (libmain.so) and runs its main() on SDL's thread, carrying the bridge to the
 * publisher SDK.
 *
 * The game's native side reaches the SDK through this object (SDL hands it to
 * the game as the current activity): the coded messages, the nine queries and
 * onGameReady(), each handed to the bridge. The SDK's answers go back through
 * HostBridge.nativeDeliver, which the native library registered when it was
 * loaded.
 */
public class GameActivity extends SDLActivity {
    private HostBridge bridge;

    /**
     * The publisher's SDK behind the bridge. This build has none: the local
     * SDK answers as the publisher's does, without a network. A build for a
     * publisher overrides this with an adapter implementing PublisherSdk.
     */
    protected PublisherSdk makeSdk() {
        return new LocalPublisherSdk();
    }

    @Override
    protected String[] getLibraries() {
        return new String[] {"SDL2", "main"};
    }

    @Override
    protected void onCreate(Bundle savedInstanceState) {
        // Before SDL's start-up: the game's thread may call in as soon as it runs.
        bridge = new HostBridge(makeSdk());
        super.onCreate(savedInstanceState);
    }

    @Override
    protected void onDestroy() {
        // No SDK answer may reach the native side once it goes.
        if (bridge != null) bridge.stop();
        super.onDestroy();
    }

    // ------------------------------------------------ called by the game's native side

    /** The game has made its SDK manager: the SDK starts now, and only once. */
    public void onGameReady() { bridge.onGameReady(); }

    public void ReciveMessageFromHost(int type, String msg) { bridge.ReciveMessageFromHost(type, msg); }
    public boolean getIntersFlag() { return bridge.getIntersFlag(); }
    public boolean getVideoFlag() { return bridge.getVideoFlag(); }
    public boolean getHiddenVideoFlag() { return bridge.getHiddenVideoFlag(); }
    public boolean getNativeIntersFlag() { return bridge.getNativeIntersFlag(); }
    public boolean getBigNativeFlag() { return bridge.getBigNativeFlag(); }
    public boolean isSupportExit() { return bridge.isSupportExit(); }
    public boolean isSingleGame() { return bridge.isSingleGame(); }
    public boolean getCustomSwitch() { return bridge.getCustomSwitch(); }
    public int requestChannelValue() { return bridge.requestChannelValue(); }
}
