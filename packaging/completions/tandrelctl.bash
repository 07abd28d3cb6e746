# bash completion for tandrelctl: options, commands, and for revoke the ids of the devices that the
# running instance has paired.

_tandrelctl_device_ids() {
    tandrelctl --json devices 2>/dev/null |
        sed -n 's/^ *"id": *"\([^"\\]*\)",\{0,1\}$/\1/p'
}

_tandrelctl() {
    local cur prev words cword
    _init_completion || return

    local commands="status code devices revoke share port start stop watch doctor quit"
    local i command=""
    for ((i = 1; i < cword; i++)); do
        case ${words[i]} in
        --json) ;;
        -*) return ;; # --help and --version take nothing more
        *)
            command=${words[i]}
            break
            ;;
        esac
    done

    if [[ -z $command ]]; then
        if [[ $cur == -* ]]; then
            COMPREPLY=($(compgen -W "--json --help --version" -- "$cur"))
        else
            COMPREPLY=($(compgen -W "$commands" -- "$cur"))
        fi
        return
    fi
    ((cword == i + 1)) || return
    case $command in
    code) COMPREPLY=($(compgen -W "--new" -- "$cur")) ;;
    revoke) COMPREPLY=($(compgen -W "$(_tandrelctl_device_ids)" -- "$cur")) ;;
    share) _filedir -d ;;
    esac
} &&
    complete -F _tandrelctl tandrelctl
