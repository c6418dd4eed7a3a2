package citybus.host.testing;

import citybus.host.PublisherSdk;

/** An SDK whose service is down: every call throws. */
public final class ThrowingSdk implements PublisherSdk {
    public static final String WHY = "广告服务未连接 (ad service down)";

    private static RuntimeException down() {
        return new IllegalStateException(WHY);
    }

    @Override public void start(Game game) {}
    @Override public void stop() {}
    @Override public void onMessage(int type, String msg) { throw down(); }
    @Override public boolean getIntersFlag() { throw down(); }
    @Override public boolean getVideoFlag() { throw down(); }
    @Override public boolean getHiddenVideoFlag() { throw down(); }
    @Override public boolean getNativeIntersFlag() { throw down(); }
    @Override public boolean getBigNativeFlag() { throw down(); }
    @Override public boolean isSupportExit() { throw down(); }
    @Override public boolean isSingleGame() { throw down(); }
    @Override public boolean getCustomSwitch() { throw down(); }
    @Override public int requestChannelValue() { throw down(); }
}
