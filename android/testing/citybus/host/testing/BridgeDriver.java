package citybus.host.testing;

import citybus.host.HostBridge;

/** What the native tests and the benchmark ask of the Java side. */
public final class BridgeDriver {
    private BridgeDriver() {}

    /** Chinese text and an emoji (outside the Basic Multilingual Plane). */
    public static final String SAMPLE = "\u5b58\u6863 \ud83d\ude8c \u6e2f\u53e3";

    /** The code points of {@code s} as "U+XXXX" words joined by spaces. */
    public static String codePoints(String s) {
        StringBuilder b = new StringBuilder();
        s.codePoints().forEach(c -> {
            if (b.length() > 0) b.append(' ');
            b.append(String.format("U+%04X", c));
        });
        return b.toString();
    }

    /** Delivers "0" .. "count-1" to object.method from a new Java thread; answers the thread. */
    public static Thread burst(String object, String method, int count) {
        Thread t = new Thread(() -> {
            for (int i = 0; i < count; i++) HostBridge.nativeDeliver(object, method, Integer.toString(i));
        }, "burst");
        t.setDaemon(true);
        t.start();
        return t;
    }

    /** Delivers the same text count times from this thread (the benchmark). */
    public static void deliver(String object, String method, String text, int count) {
        for (int i = 0; i < count; i++) HostBridge.nativeDeliver(object, method, text);
    }

    /** A plain native call with a string, count times (the benchmark's yardstick). */
    public static void plain(String text, int count) {
        for (int i = 0; i < count; i++) nativePlain(text);
    }

    public static native void nativePlain(String text);
}
