#include "platform/forms/Handlers.h"

#include "platform/forms/Form.h"

#include <QMetaMethod>
#include <QPointer>
#include <QWidget>
#include <QtDebug>

#include <map>
#include <vector>

namespace forms {

namespace {

const char* const kConnectedProperty = "forms_connectedHandlers";

// Carries a control array element's signal to the window's handler with the element's index
// first: connected by index to a slot this object answers itself (as QSignalSpy does).
class ArrayRelay : public QObject {
public:
    ArrayRelay(QObject* element, QObject* window, const QMetaMethod& handler, int index)
        : QObject(element), window_(window), handler_(handler), index_(index)
    {
    }

    static int slotIndex() { return QObject::staticMetaObject.methodCount(); }

    int qt_metacall(QMetaObject::Call call, int id, void** argv) override
    {
        id = QObject::qt_metacall(call, id, argv);
        if (id < 0 || call != QMetaObject::InvokeMetaMethod)
            return id;
        if (id == 0)
            relay(argv);
        return id - 1;
    }

private:
    void relay(void** argv)
    {
        if (!window_)
            return;
        const int n = handler_.parameterCount();
        std::vector<void*> args(static_cast<size_t>(n) + 1, nullptr);
        int index = index_;
        args[1] = &index;
        for (int i = 2; i <= n; ++i)
            args[static_cast<size_t>(i)] = argv[i - 1];
        QMetaObject::metacall(window_, QMetaObject::InvokeMetaMethod, handler_.methodIndex(), args.data());
    }

    QPointer<QObject> window_;
    QMetaMethod handler_;
    int index_;
};

// The first methods of the window that may be handlers: those after Qt's own classes.
int firstOwnMethod(const QMetaObject* mo)
{
    for (const QMetaObject* m = mo; m; m = m->superClass()) {
        if (m == &QWidget::staticMetaObject || m == &QObject::staticMetaObject)
            return m->methodCount();
    }
    return 0;
}

// True when the handler's parameters (after `skip` of its own) are the first parameters of
// the signal.
bool fits(const QMetaMethod& signal, const QMetaMethod& handler, int skip)
{
    const QList<QByteArray> s = signal.parameterTypes();
    const QList<QByteArray> h = handler.parameterTypes();
    if (h.size() - skip > s.size())
        return false;
    for (int i = skip; i < h.size(); ++i) {
        if (h[i] != s[i - skip])
            return false;
    }
    return true;
}

// The control's signal named event that the handler fits; an invalid method when none. Sets
// *named when the control has a signal of that name at all.
QMetaMethod findSignal(const QObject* control, const QByteArray& event, const QMetaMethod& handler, int skip,
                       bool* named)
{
    const QMetaObject* mo = control->metaObject();
    *named = false;
    // A timer's event is Timer; its signal is Tick, since a signal cannot take its class's name.
    const QByteArray name = event == "Timer" ? QByteArray("Tick") : event;
    for (int i = 0; i < mo->methodCount(); ++i) {
        const QMetaMethod m = mo->method(i);
        if (m.methodType() != QMetaMethod::Signal || m.name() != name)
            continue;
        *named = true;
        if (fits(m, handler, skip))
            return m;
    }
    return QMetaMethod();
}

} // namespace

QStringList ConnectHandlers(QObject* window)
{
    QStringList problems;
    if (!window)
        return problems;
    QStringList done = window->property(kConnectedProperty).toStringList();
    const QMetaObject* mo = window->metaObject();
    for (int i = firstOwnMethod(mo); i < mo->methodCount(); ++i) {
        const QMetaMethod handler = mo->method(i);
        if (handler.methodType() != QMetaMethod::Slot && handler.methodType() != QMetaMethod::Method)
            continue;
        const QString handlerName = QString::fromLatin1(handler.name());
        const qsizetype cut = handlerName.lastIndexOf(QLatin1Char('_'));
        if (cut <= 0 || cut == handlerName.size() - 1 || handlerName.startsWith(QLatin1Char('_')))
            continue;
        const QString signature = QString::fromLatin1(handler.methodSignature());
        if (done.contains(signature))
            continue;
        done << signature;

        const QString controlName = handlerName.left(cut);
        const QByteArray event = handlerName.mid(cut + 1).toLatin1();
        auto report = [&](const QString& why) { problems << QStringLiteral("%1: %2").arg(signature, why); };

        // One control of that name, or the elements of a control array.
        std::map<int, QObject*> elements;
        QObject* control = window->findChild<QObject*>(controlName);
        if (!control) {
            for (QObject* c : window->findChildren<QObject*>()) {
                QString array;
                int index = 0;
                if (splitArrayElementName(c->objectName(), &array, &index) && array == controlName)
                    elements.emplace(index, c);
            }
        }
        if (!control && elements.empty()) {
            report(QStringLiteral("no control %1").arg(controlName));
            continue;
        }
        if (control) {
            bool named = false;
            const QMetaMethod signal = findSignal(control, event, handler, 0, &named);
            if (!signal.isValid()) {
                report(named ? QStringLiteral("its arguments do not fit %1's %2").arg(controlName, QString::fromLatin1(event))
                             : QStringLiteral("%1 has no event %2").arg(controlName, QString::fromLatin1(event)));
                continue;
            }
            if (!QObject::connect(control, signal, window, handler))
                report(QStringLiteral("the connection failed"));
            continue;
        }
        if (handler.parameterCount() < 1 || handler.parameterType(0) != QMetaType::Int) {
            report(QStringLiteral("the handler of the control array %1 takes the index (int) first").arg(controlName));
            continue;
        }
        for (const auto& [index, element] : elements) {
            bool named = false;
            const QMetaMethod signal = findSignal(element, event, handler, 1, &named);
            if (!signal.isValid()) {
                report(named ? QStringLiteral("its arguments do not fit %1's %2")
                                   .arg(element->objectName(), QString::fromLatin1(event))
                             : QStringLiteral("%1 has no event %2").arg(element->objectName(), QString::fromLatin1(event)));
                continue;
            }
            auto* relay = new ArrayRelay(element, window, handler, index);
            if (!QMetaObject::connect(element, signal.methodIndex(), relay, ArrayRelay::slotIndex(), Qt::DirectConnection))
                report(QStringLiteral("the connection of %1 failed").arg(element->objectName()));
        }
    }
    window->setProperty(kConnectedProperty, done);
#ifndef QT_NO_DEBUG
    for (const QString& p : problems)
        qWarning().noquote() << "ConnectHandlers:" << window->objectName() << p;
#endif
    return problems;
}

} // namespace forms
