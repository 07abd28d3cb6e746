<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_BR">
<context>
    <name>AppearancePicker</name>
    <message>
        <source>Appearance</source>
        <translation>Aparência</translation>
    </message>
    <message>
        <source>System</source>
        <extracomment>The panel follows the desktop&apos;s light or dark style.</extracomment>
        <translation>Sistema</translation>
    </message>
    <message>
        <source>Light</source>
        <translation>Claro</translation>
    </message>
    <message>
        <source>Dark</source>
        <translation>Escuro</translation>
    </message>
</context>
<context>
    <name>ConfirmBar</name>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>DesktopNotifier</name>
    <message>
        <source>Device paired</source>
        <translation>Dispositivo pareado</translation>
    </message>
    <message>
        <source>%1 can now see the folder “%2”</source>
        <extracomment>%1 is the device&apos;s name, %2 the shared folder&apos;s name.</extracomment>
        <translation>%1 agora pode ver a pasta “%2”</translation>
    </message>
    <message>
        <source>Pairing locked</source>
        <translation>Pareamento bloqueado</translation>
    </message>
    <message>
        <source>Five wrong pairing codes were entered. Pairing unlocks at %1.</source>
        <extracomment>%1 is a time of day.</extracomment>
        <translation>Cinco códigos de pareamento incorretos foram digitados. O pareamento será desbloqueado às %1.</translation>
    </message>
    <message>
        <source>Device removed</source>
        <translation>Dispositivo removido</translation>
    </message>
    <message>
        <source>%1 can no longer see the folder “%2”</source>
        <extracomment>%1 is the device&apos;s name, %2 the shared folder&apos;s name.</extracomment>
        <translation>%1 não pode mais ver a pasta “%2”</translation>
    </message>
</context>
<context>
    <name>FolderDialog</name>
    <message>
        <source>Folder to share with paired iPhone / iPad devices</source>
        <translation>Pasta a compartilhar com iPhone e iPad pareados</translation>
    </message>
    <message>
        <source>Choose</source>
        <extracomment>The folder dialog&apos;s accepting button.</extracomment>
        <translation>Escolher</translation>
    </message>
</context>
<context>
    <name>Panel</name>
    <message>
        <source>Sharing</source>
        <extracomment>Whether the folder is being shared with paired phones right now.</extracomment>
        <translation>Compartilhando</translation>
    </message>
    <message>
        <source>Not sharing</source>
        <translation>Sem compartilhamento</translation>
    </message>
    <message>
        <source>One or more USB‑C devices are connected for sync</source>
        <translation>Um ou mais dispositivos estão conectados por USB‑C para sincronizar</translation>
    </message>
    <message>
        <source>USB‑C path active</source>
        <translation>Conexão USB‑C ativa</translation>
    </message>
    <message>
        <source>Quit Tandrel, or keep sharing with no window? Start Tandrel again to bring the window back.</source>
        <translation>Sair do Tandrel ou continuar compartilhando sem janela? Abra o Tandrel de novo para trazer a janela de volta.</translation>
    </message>
    <message>
        <source>Keep Sharing</source>
        <translation>Continuar compartilhando</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Sair</translation>
    </message>
    <message>
        <source>Pairing code</source>
        <extracomment>The six-digit code a phone asks for when it pairs with this computer.</extracomment>
        <translation>Código de pareamento</translation>
    </message>
    <message>
        <source>Copied</source>
        <translation>Copiado</translation>
    </message>
    <message>
        <source>Copy pairing code</source>
        <translation>Copiar o código de pareamento</translation>
    </message>
    <message>
        <source>Copies the pairing code %1</source>
        <extracomment>%1 is the code&apos;s six digits, spaced so that a screen reader says them one by one.</extracomment>
        <translation>Copia o código de pareamento %1</translation>
    </message>
    <message>
        <source>Generate a new pairing code</source>
        <translation>Gerar um novo código de pareamento</translation>
    </message>
    <message>
        <source>Paired devices</source>
        <translation>Dispositivos pareados</translation>
    </message>
    <message>
        <source>None yet</source>
        <extracomment>No device has paired yet.</extracomment>
        <translation>Nenhum ainda</translation>
    </message>
    <message>
        <source>Remove</source>
        <extracomment>Unpairs a device: it will no longer see the shared folder.</extracomment>
        <translation>Remover</translation>
    </message>
    <message>
        <source>Remove %1</source>
        <extracomment>%1 is the device&apos;s name.</extracomment>
        <translation>Remover %1</translation>
    </message>
    <message>
        <source>Remove %1? It will no longer see the folder.</source>
        <extracomment>%1 is the device&apos;s name.</extracomment>
        <translation>Remover %1? Ele não verá mais a pasta.</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Opções</translation>
    </message>
    <message>
        <source>Show icon in the tray</source>
        <translation>Mostrar ícone na bandeja do sistema</translation>
    </message>
    <message>
        <source>Keep sharing when the window closes</source>
        <translation>Continuar compartilhando ao fechar a janela</translation>
    </message>
    <message>
        <source>Show notifications</source>
        <translation>Mostrar notificações</translation>
    </message>
    <message>
        <source>Open at login</source>
        <translation>Abrir ao iniciar a sessão</translation>
    </message>
    <message>
        <source>Stop Sharing</source>
        <translation>Parar de compartilhar</translation>
    </message>
    <message>
        <source>Start Sharing</source>
        <translation>Começar a compartilhar</translation>
    </message>
    <message>
        <source>Choose Folder…</source>
        <translation>Escolher pasta…</translation>
    </message>
    <message>
        <source>Quit Tandrel</source>
        <translation>Sair do Tandrel</translation>
    </message>
</context>
<context>
    <name>ProblemsCard</name>
    <message>
        <source>Problems</source>
        <translation>Problemas</translation>
    </message>
    <message>
        <source>Copied</source>
        <extracomment>Copies the command beside it.</extracomment>
        <translation>Copiado</translation>
    </message>
    <message>
        <source>Copy the command</source>
        <translation>Copiar o comando</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copiar</translation>
    </message>
</context>
<context>
    <name>QGuiApplication</name>
    <message>
        <source>QT_LAYOUT_DIRECTION</source>
        <extracomment>Say &quot;RTL&quot; in a right-to-left language, &quot;LTR&quot; in any other; nothing else.</extracomment>
        <translation>LTR</translation>
    </message>
</context>
<context>
    <name>StatusIcon</name>
    <message>
        <source>Open Tandrel</source>
        <translation>Abrir o Tandrel</translation>
    </message>
    <message>
        <source>Copy Pairing Code</source>
        <extracomment>The tray menu item that copies the six-digit code a phone asks for when pairing.</extracomment>
        <translation>Copiar código de pareamento</translation>
    </message>
    <message>
        <source>Quit Tandrel</source>
        <translation>Sair do Tandrel</translation>
    </message>
    <message>
        <source>Sharing</source>
        <translation>Compartilhando</translation>
    </message>
    <message>
        <source>Not sharing: %1</source>
        <extracomment>%1 is why sharing stopped, for example a port that is taken.</extracomment>
        <translation>Sem compartilhamento: %1</translation>
    </message>
    <message>
        <source>Not sharing</source>
        <translation>Sem compartilhamento</translation>
    </message>
    <message>
        <source>Phones may not find this computer</source>
        <translation>Os celulares podem não encontrar este computador</translation>
    </message>
    <message>
        <source>Stop Sharing</source>
        <translation>Parar de compartilhar</translation>
    </message>
    <message>
        <source>Start Sharing</source>
        <translation>Começar a compartilhar</translation>
    </message>
</context>
<context>
    <name>StopSharingQuestion</name>
    <message>
        <source>Quit Tandrel</source>
        <translation>Sair do Tandrel</translation>
    </message>
    <message>
        <source>Tandrel keeps sharing in the background after this window closes. Stop sharing as well?</source>
        <translation>O Tandrel continua compartilhando em segundo plano depois que esta janela fecha. Parar de compartilhar também?</translation>
    </message>
    <message>
        <source>Stop Sharing</source>
        <translation>Parar de compartilhar</translation>
    </message>
    <message>
        <source>Keep Sharing</source>
        <translation>Continuar compartilhando</translation>
    </message>
</context>
</TS>
