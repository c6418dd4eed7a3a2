package citybus.host;

/**
 * The publisher's native SDK as the host activity sees it: the coded messages
 * the game sends, the nine questions it asks and answers at once, and a channel
 * back to the game. An implementation may answer on any thread.
 */
public interface PublisherSdk {
    /** Where the SDK's answers go: a {"type", "msg"} message to the game. */
    interface Game {
        void send(int type, String msg);
    }

    /** Called once, when the activity starts; the SDK reports its start-up through {@code game}. */
    void start(Game game);

    /** Called once, when the activity goes: no answer reaches the game after it returns. */
    void stop();

    /** One coded message from the game (type code and payload, never null). */
    void onMessage(int type, String msg);

    boolean getIntersFlag();
    boolean getVideoFlag();
    boolean getHiddenVideoFlag();
    boolean getNativeIntersFlag();
    boolean getBigNativeFlag();
    boolean isSupportExit();
    boolean isSingleGame();
    boolean getCustomSwitch();
    int requestChannelValue();
}
