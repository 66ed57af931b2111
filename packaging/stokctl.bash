# bash completion for stokctl                              -*- shell-script -*-

# Sub-commands, the options every command takes, and nothing stokctl would
# have to open a database for: a Tab never connects anywhere.
_stokctl()
{
    local cur prev words cword
    _init_completion || return

    case $prev in
        --database | --password-file)
            _filedir
            return
            ;;
        --user)
            return
            ;;
    esac

    local common='--database --user --password-file --help'
    local i command=
    for ((i = 1; i < cword; i++)); do
        case ${words[i]} in
            --database | --user | --password-file) ((i++)) ;;
            -*) ;;
            *)
                command=${words[i]}
                break
                ;;
        esac
    done

    if [[ -z $command ]]; then
        if [[ $cur == -* ]]; then
            mapfile -t COMPREPLY < <(compgen -W "$common --version" -- "$cur")
        else
            mapfile -t COMPREPLY < <(compgen -W 'init upgrade version backup restore call
                report check tax-invoices generate recalc' -- "$cur")
        fi
        return
    fi

    if [[ $cur == -* ]]; then
        mapfile -t COMPREPLY < <(compgen -W "$common" -- "$cur")
    else
        _filedir
    fi
} &&
    complete -F _stokctl stokctl
