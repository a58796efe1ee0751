/*
 * Maps each provider call to a static Java method by name and hands both callbacks to the bridge
 * base class, keeping no state of its own. Which of the two callbacks answers, and with what text,
 * is decided on the Java side. The caller has to guard against a double or absent answer, as
 * nothing here does.
 */
#pragma once
// The games identity provider's native side on Android: the backend platform's Java class,
// asynchronous calls answered through a callback object, and the plain "setAuthSession".

#include <string>

#include "account/identity/IOstrelAccountGamesIdentityProviderPlugin.h"
#include "foundation/plugins/PluginAndroid.h"

namespace account {

// The first base brings the calls into Java, the second the interface through which the factory
// hands this object out and its owner deletes it.
class OstrelAccountGamesIdentityProviderPluginAndroid : public foundation::PluginAndroid,
                                                        public IOstrelAccountGamesIdentityProviderPlugin {
public:
    // This and the names below are plain strings to the C++ compiler, so a rename on the Java side
    // is not noticed at build time.
    static constexpr const char* JavaPackageName =
        "com.hollin.zentari.ztcore.account.identityprovider.games.ostrel.norvikInterfaces";
    static constexpr const char* JavaClassName = "OstrelGamesIdentityProviderPluginNorvikInterface";
    static constexpr const char* StartSdkMethodName = "startSdk";
    static constexpr const char* SignInMethodName = "signIn";
    static constexpr const char* SilentSignInMethodName = "silentSignIn";
    static constexpr const char* SignOutMethodName = "signOut";
    static constexpr const char* LinkCredentialsMethodName = "linkCredentials";
    static constexpr const char* GetAuthSessionMethodName = "getAuthSession";
    static constexpr const char* SetAuthSessionMethodName = "setAuthSession";
    static constexpr const char* HasGooglePlayGamesMethodName = "hasGooglePlayGames";

    // The constants are static, so they can be passed on before this object's own part is
    // constructed.
    OstrelAccountGamesIdentityProviderPluginAndroid() : PluginAndroid(JavaPackageName, JavaClassName) {}

    // The Java name differs from the C++ one here: Init calls "startSdk".
    void Init(Callback onSuccess, Callback onFailure) override {
        CallAsyncStaticMethod(StartSdkMethodName, std::move(onSuccess), std::move(onFailure));
    }
    void SignIn(Callback onSuccess, Callback onFailure) override {
        CallAsyncStaticMethod(SignInMethodName, std::move(onSuccess), std::move(onFailure));
    }
    void SilentSignIn(Callback onSuccess, Callback onFailure) override {
        CallAsyncStaticMethod(SilentSignInMethodName, std::move(onSuccess), std::move(onFailure));
    }
    void SignOut(Callback onSuccess, Callback onFailure) override {
        CallAsyncStaticMethod(SignOutMethodName, std::move(onSuccess), std::move(onFailure));
    }
    void LinkCredentials(Callback onSuccess, Callback onFailure) override {
        CallAsyncStaticMethod(LinkCredentialsMethodName, std::move(onSuccess), std::move(onFailure));
    }
    // The token arrives as the text of the success callback.
    void GetAuthSession(Callback onSuccess, Callback onFailure) override {
        CallAsyncStaticMethod(GetAuthSessionMethodName, std::move(onSuccess), std::move(onFailure));
    }
    // A direct call without callbacks, so the caller gets no answer on whether the token was
    // stored. The braces make the argument list, here of one entry.
    void SetAuthSession(const std::string& authToken) override {
        CallStaticMethod(SetAuthSessionMethodName, {authToken});
    }
    // Goes to "hasGooglePlayGames". The provider reads the answer from which callback comes, not
    // from its text.
    void HasGamesApp(Callback onSuccess, Callback onFailure) override {
        CallAsyncStaticMethod(HasGooglePlayGamesMethodName, std::move(onSuccess), std::move(onFailure));
    }
};

}  // namespace account
